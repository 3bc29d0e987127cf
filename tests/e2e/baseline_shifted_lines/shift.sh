# Three blank lines at the top of every file.
for f in main.f solve.f params.inc; do
  { printf '\n\n\n'; cat "$f"; } > shifted && mv shifted "$f"
done
