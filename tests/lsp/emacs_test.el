;;; Emacs with Eglot against the server, set up as the README says: open
;;; main.f of a two-file program, wait for the diagnostic that Flymake
;;; shows, go to the definition of the subprogram called.  Writes "ok" or
;;; the failure to $RESULT.
(require 'eglot)
(load (getenv "INIT"))
(defun finish (failure)
  (with-temp-file (getenv "RESULT") (insert (or failure "ok") "\n"))
  (kill-emacs (if failure 1 0)))
(condition-case err
    (let ((main (expand-file-name "main.f" default-directory)))
      (find-file main)
      ;; eglot-ensure waits for a command loop that batch mode lacks.
      (unless (eglot-current-server) (call-interactively #'eglot))
      (let ((deadline (+ (float-time) 30)) diags)
        (while (and (< (float-time) deadline)
                    (not (setq diags (flymake-diagnostics))))
          (accept-process-output nil 0.1))
        (unless diags (finish "no diagnostics for main.f"))
        (let ((texts (mapcar #'flymake-diagnostic-text diags)))
          (message "diagnostics: %S" texts)
          (unless (seq-some (lambda (s) (string-match-p "argument data type mismatch" s)) texts)
            (finish (format "no argument mismatch among %S" texts)))))
      ;; "S" of "      CALL S(1)".
      (goto-char (point-min)) (forward-line 1) (move-to-column 11)
      (xref-find-definitions "S")
      (let ((sub (expand-file-name "sub.f" (file-name-directory main))))
        (unless (and (equal (buffer-file-name) sub) (= (line-number-at-pos) 1)
                     (= (current-column) 17))
          (finish (format "landed at %s line %d column %d" (buffer-file-name)
                          (line-number-at-pos) (current-column)))))
      (finish nil))
  (error (finish (format "error: %S" err))))
