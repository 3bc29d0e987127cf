module m
  integer :: i = "not fixed form"
end module m
