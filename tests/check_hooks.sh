#!/usr/bin/env bash
# The pre-commit hooks as a user runs them: Debian's pre-commit on a scratch
# repository that uses this checkout's .pre-commit-hooks.yaml, with quibolt
# on the PATH.
#   check_hooks.sh QUIBOLT SOURCE_DIR
# Exits 77 (skipped) where pre-commit, git or cpp is not installed.
set -u
for tool in pre-commit git cpp; do
  command -v $tool >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
src=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work PRE_COMMIT_HOME=$work/cache GIT_CONFIG_NOSYSTEM=1
export GIT_AUTHOR_NAME=t GIT_AUTHOR_EMAIL=t@t GIT_COMMITTER_NAME=t GIT_COMMITTER_EMAIL=t@t
mkdir "$work/bin"
ln -s "$bin" "$work/bin/quibolt"
export PATH=$work/bin:$PATH
# The hooks' repository: this checkout's hook file, committed and tagged.
hooks=$work/hooks
mkdir "$hooks"
cp "$src/.pre-commit-hooks.yaml" "$hooks/"
git -C "$hooks" init -q && git -C "$hooks" add . && git -C "$hooks" commit -qm hooks &&
  git -C "$hooks" tag v2.6
# The user's repository.
repo=$work/repo
mkdir "$repo" && cd "$repo" && git init -q
cat > .pre-commit-config.yaml <<YAML
repos:
  - repo: $hooks
    rev: v2.6
    hooks:
      - id: quibolt
YAML
fail=0
run_hook() {  # expected-status description
  local want=$1 what=$2 out status
  out=$(pre-commit run 2>&1); status=$?
  if [ $status -ne "$want" ]; then
    echo "--- $what: pre-commit exited $status, expected $want"; echo "$out"; fail=1
  fi
  hook_output=$out
}
# A subroutine whose caller is not part of the commit: nothing to report.
printf '      SUBROUTINE PART(X)\n      REAL X\n      X = 1.0\n      END\n' > part.f
git add .pre-commit-config.yaml part.f
run_hook 0 "a subprogram whose caller is outside the commit"
# A preprocessed source with a call to a subprogram outside the commit.
printf '      PROGRAM P\n      REAL Y\n#ifdef DEBUG\n      PRINT *, 0\n#endif\n      CALL OTHER(Y)\n      PRINT *, Y\n      END\n' > main.F
git add main.F
run_hook 0 "a .F file that calls outside the commit"
# A real fault between two files of the commit: the argument type.
printf '      PROGRAM Q\n      CALL PART(1)\n      END\n' > bad.f
git add bad.f
run_hook 1 "an argument type mismatch between two files of the commit"
grep -q "^bad.f:2: error: .*argument data type mismatch.*\[arg-type-mismatch\]" <<<"$hook_output" || {
  echo "--- the mismatch is not reported in the gnu form:"; echo "$hook_output"; fail=1; }
exit $fail
