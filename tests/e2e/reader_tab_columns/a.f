	X = 1.0 ! set
	PRINT *, X
	END
