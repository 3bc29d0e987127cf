C=======================================================================
C     STRLIB -- character utilities for report writing: trimming,
C     case folding, centring, token splitting and number formatting
C     through internal files.  The driver writes a small report to a
C     scratch unit, reads it back and checks the lines it wrote.
C=======================================================================
      PROGRAM STRDRV
      INTEGER MAXTOK, LUN
      PARAMETER (MAXTOK = 10, LUN = 21)
      CHARACTER*40 LINE, WORK, TOKENS(MAXTOK)
      CHARACTER*12 NUMSTR
      CHARACTER*3 CODE
      CHARACTER*1 SEP
      INTEGER LNBLNK, NTOK, I, IOS, NLINES, IVAL, NCLASS(4)
      INTEGER IPOS, NWORDS
      LOGICAL EXISTS, OPENED, SAME, NEXTOK
      CHARACTER*40 CENTRE
      DATA SEP / ',' /, NLINES / 0 /
C
      LINE = '  alpha, Beta ,gamma,,delta  '
      CALL UPCASE(LINE)
      CALL SPLIT(LINE, SEP, TOKENS, MAXTOK, NTOK)
      WRITE (6, 100) NTOK
      DO 10 I = 1, NTOK
         WRITE (6, 110) I, TOKENS(I)(1:LNBLNK(TOKENS(I)))
   10 CONTINUE
C     Count the blank-separated words of the folded line.
      IPOS = 1
   15 IF (NEXTOK(LINE, IPOS, WORK)) THEN
         NWORDS = NWORDS + 1
         GO TO 15
      END IF
      WRITE (6, 180) NWORDS
C
      CALL FMTNUM(3.14159, 4, NUMSTR)
      WORK = 'PI IS ' // NUMSTR
      WRITE (6, 120) CENTRE(WORK, 30)
C
      OPEN (UNIT=LUN, STATUS='SCRATCH', FORM='FORMATTED', IOSTAT=IOS)
      IF (IOS .NE. 0) GO TO 900
      INQUIRE (UNIT=LUN, OPENED=OPENED, EXIST=EXISTS)
      IF (.NOT. OPENED) GO TO 900
      DO 20 I = 1, NTOK
         WRITE (LUN, '(A)') TOKENS(I)
         NLINES = NLINES + 1
   20 CONTINUE
      REWIND LUN
      DO 30 I = 1, NLINES
         READ (LUN, '(A)', END=40, ERR=900) WORK
         SAME = WORK .EQ. TOKENS(I)
         IF (.NOT. SAME) WRITE (6, 130) I
   30 CONTINUE
   40 CLOSE (LUN)
C
      CALL PARSEI('  -1234 ', IVAL, IOS)
      IF (IOS .EQ. 0) WRITE (6, 160) IVAL
      CALL CCOUNT('Ab1 ,x9', NCLASS)
      WRITE (6, 170) NCLASS
      CODE = 'A' // 'B' // 'C'
      IF (INDEX(CODE, 'B') .EQ. 2 .AND. LEN(CODE) .EQ. 3) THEN
         WRITE (6, 140) CODE(2:3)
      END IF
      STOP
  900 WRITE (6, 150) IOS
      STOP 'I/O FAILURE'
C
  100 FORMAT (1X, I3, ' TOKENS')
  110 FORMAT (1X, I3, ': [', A, ']')
  120 FORMAT (1X, '[', A30, ']')
  130 FORMAT (1X, 'LINE', I3, ' DIFFERS')
  140 FORMAT (1X, 'CODE TAIL ', A2)
  150 FORMAT (1X, 'IOSTAT =', I5)
  160 FORMAT (1X, 'PARSED', I8)
  170 FORMAT (1X, 'LETTERS', I3, ' DIGITS', I3, ' BLANKS', I3,
     &        ' OTHERS', I3)
  180 FORMAT (1X, I3, ' WORDS')
      END
C
C-----------------------------------------------------------------------
C     LNBLNK: position of the last non-blank character, 0 for a blank
C     string.
C-----------------------------------------------------------------------
      INTEGER FUNCTION LNBLNK(S)
      CHARACTER*(*) S
      INTEGER I
      LNBLNK = 0
      DO 10 I = LEN(S), 1, -1
         IF (S(I:I) .NE. ' ') THEN
            LNBLNK = I
            RETURN
         END IF
   10 CONTINUE
      RETURN
      END
C
C-----------------------------------------------------------------------
C     UPCASE folds lower-case letters in place, through the collating
C     positions of the two alphabets.
C-----------------------------------------------------------------------
      SUBROUTINE UPCASE(S)
      CHARACTER*(*) S
      CHARACTER*26 LOWER, UPPER
      INTEGER I, K
      DATA LOWER / 'abcdefghijklmnopqrstuvwxyz' /
      DATA UPPER / 'ABCDEFGHIJKLMNOPQRSTUVWXYZ' /
      DO 10 I = 1, LEN(S)
         K = INDEX(LOWER, S(I:I))
         IF (K .GT. 0) S(I:I) = UPPER(K:K)
   10 CONTINUE
      RETURN
      END
C
C-----------------------------------------------------------------------
C     SPLIT breaks S at each SEP into at most MAXT tokens, each with
C     its leading and trailing blanks removed.  Empty tokens are kept.
C-----------------------------------------------------------------------
      SUBROUTINE SPLIT(S, SEP, TOKS, MAXT, NT)
      CHARACTER*(*) S, TOKS(*)
      CHARACTER*1 SEP
      INTEGER MAXT, NT
      INTEGER I, START, LAST, LNBLNK
      CHARACTER*80 PIECE, REST
C
      NT = 0
      LAST = LNBLNK(S)
      START = 1
      DO 20 I = 1, LAST + 1
         IF (I .LE. LAST) THEN
            IF (S(I:I) .NE. SEP) GO TO 20
         END IF
         IF (NT .GE. MAXT) RETURN
         NT = NT + 1
         IF (I .GT. START) THEN
            PIECE = S(START:I-1)
            CALL TRIM2(PIECE)
            TOKS(NT) = PIECE
         ELSE
            TOKS(NT) = ' '
         END IF
         START = I + 1
   20 CONTINUE
      RETURN
      END
C
C-----------------------------------------------------------------------
C     NEXTOK finds the next blank-delimited word of S at or after
C     position IPOS, returns it in TOK and moves IPOS past it; false
C     when no word is left.
C-----------------------------------------------------------------------
      LOGICAL FUNCTION NEXTOK(S, IPOS, TOK)
      CHARACTER*(*) S, TOK
      INTEGER IPOS, I, N
      N = LEN(S)
      NEXTOK = .FALSE.
   10 IF (IPOS .GT. N) RETURN
      IF (S(IPOS:IPOS) .EQ. ' ') THEN
         IPOS = IPOS + 1
         GO TO 10
      END IF
      I = IPOS
   20 IF (I .LT. N) THEN
         IF (S(I+1:I+1) .NE. ' ') THEN
            I = I + 1
            GO TO 20
         END IF
      END IF
      TOK = S(IPOS:I)
      IPOS = I + 1
      NEXTOK = .TRUE.
      RETURN
      END
C
C-----------------------------------------------------------------------
C     TRIM2 shifts S left over its leading blanks.
C-----------------------------------------------------------------------
      SUBROUTINE TRIM2(S)
      CHARACTER*(*) S
      INTEGER I, N
      N = LEN(S)
      DO 10 I = 1, N
         IF (S(I:I) .NE. ' ') GO TO 20
   10 CONTINUE
      RETURN
   20 IF (I .GT. 1) S = S(I:N)
      RETURN
      END
C
C-----------------------------------------------------------------------
C     FMTNUM writes X with ND decimals into STR through an internal
C     file; the format itself is built at run time.
C-----------------------------------------------------------------------
      SUBROUTINE FMTNUM(X, ND, STR)
      REAL X
      INTEGER ND
      CHARACTER*(*) STR
      CHARACTER*16 FMT
      INTEGER W
      W = LEN(STR)
      WRITE (FMT, 100) W, ND
  100 FORMAT ('(F', I2.2, '.', I1, ')')
      WRITE (STR, FMT) X
      RETURN
      END
C
C-----------------------------------------------------------------------
C     CENTRE returns S centred in a field of W characters.
C-----------------------------------------------------------------------
      CHARACTER*40 FUNCTION CENTRE(S, W)
      CHARACTER*(*) S
      INTEGER W, N, PAD, LNBLNK
      CENTRE = ' '
      N = LNBLNK(S)
      IF (N .GE. W) THEN
         CENTRE = S(1:W)
      ELSE
         PAD = (W - N)/2
         CENTRE(PAD+1:PAD+N) = S(1:N)
      END IF
      RETURN
      END
C
C-----------------------------------------------------------------------
C     PARSEI reads an integer from S through an internal file after
C     checking that S holds only a sign, digits and blanks.  IER is 0,
C     1 for a bad character, 2 for an empty field, 3 for a READ error.
C-----------------------------------------------------------------------
      SUBROUTINE PARSEI(S, IVAL, IER)
      CHARACTER*(*) S
      INTEGER IVAL, IER
      INTEGER MAXW, NWIDE
      PARAMETER (MAXW = 20, NWIDE = 2*MAXW + 1)
      CHARACTER*(NWIDE) BUF
      CHARACTER*8 FMT
      CHARACTER*1 C
      INTEGER I, N, NDIG, LNBLNK
      LOGICAL ISDIG
      ISDIG(C) = LGE(C, '0') .AND. LLE(C, '9')
C
      IVAL = 0
      IER = 0
      NDIG = 0
      N = LNBLNK(S)
      IF (N .EQ. 0 .OR. N .GT. MAXW) THEN
         IER = 2
         RETURN
      END IF
      DO 10 I = 1, N
         C = S(I:I)
         IF (ISDIG(C)) THEN
            NDIG = NDIG + 1
         ELSE IF (C .NE. ' ' .AND. C .NE. '-' .AND. C .NE. '+') THEN
            IER = 1
            RETURN
         END IF
   10 CONTINUE
      IF (NDIG .EQ. 0) THEN
         IER = 2
         RETURN
      END IF
      BUF = S(1:N)
      WRITE (FMT, '(''(I'', I2, '')'')') N
      READ (BUF(1:N), FMT, IOSTAT=IER) IVAL
      IF (IER .NE. 0) IER = 3
      RETURN
      END
C
C-----------------------------------------------------------------------
C     CCOUNT counts the letters, digits, blanks and other characters of
C     S into NC(1..4), choosing the counter with a computed GO TO and
C     testing the class code with an arithmetic IF.
C-----------------------------------------------------------------------
      SUBROUTINE CCOUNT(S, NC)
      CHARACTER*(*) S
      INTEGER NC(4)
      INTEGER I, K, KIND
      CHARACTER*36 ALNUM
      DATA ALNUM / 'ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789' /
C
      DO 5 K = 1, 4
         NC(K) = 0
    5 CONTINUE
      DO 50 I = 1, LEN(S)
         K = INDEX(ALNUM, S(I:I))
         IF (K) 30, 30, 10
   10    KIND = 1
         IF (K .GT. 26) KIND = 2
         GO TO 40
   30    KIND = 4
         IF (S(I:I) .EQ. ' ') KIND = 3
   40    GO TO (41, 42, 43, 44), KIND
   41    NC(1) = NC(1) + 1
         GO TO 50
   42    NC(2) = NC(2) + 1
         GO TO 50
   43    NC(3) = NC(3) + 1
         GO TO 50
   44    NC(4) = NC(4) + 1
   50 CONTINUE
      RETURN
      END
