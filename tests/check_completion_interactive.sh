#!/usr/bin/env bash
# The bash completion as a user meets it: an interactive bash in a tmux
# pane, the completion sourced, words typed and completed with Tab.
#   check_completion_interactive.sh QUIBOLT COMPLETION
# Exits 77 (skipped) where tmux is not installed.
set -u
command -v tmux >/dev/null || { echo "skipped: tmux is not installed"; exit 77; }
bin=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
comp=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
work=$(mktemp -d)
sock=$work/tmux.sock
trap 'tmux -S "$sock" kill-server 2>/dev/null; rm -rf "$work"' EXIT
mkdir "$work/bin" "$work/src"
ln -s "$bin" "$work/bin/quibolt"
touch "$work/src/main.f" "$work/src/report.sarif"
cat > "$work/rc" <<RC
PS1='$ '
PATH=$work/bin:\$PATH
cd $work/src
source $comp
RC
tmux -S "$sock" new-session -d -x 160 -y 40 "bash --noprofile --rcfile $work/rc -i"
fail=0
typed() {  # keys expected-line: types the keys and Tab, then reads the line
  # (capture-pane drops the blank that follows a completed word)
  local keys=$1 want=$2 line i
  tmux -S "$sock" send-keys C-u
  tmux -S "$sock" send-keys -l "$keys"
  tmux -S "$sock" send-keys Tab
  for i in $(seq 50); do
    sleep 0.1
    line=$(tmux -S "$sock" capture-pane -p | grep '^\$ ' | tail -1)
    [ "$line" = "\$ $want" ] && return
  done
  echo "--- typing '$keys' and Tab: the line reads [$line], expected [\$ $want]"
  fail=1
}
# Wait for the prompt.
for i in $(seq 50); do
  tmux -S "$sock" capture-pane -p | grep -q '^\$' && break
  sleep 0.1
done
typed 'quibolt --format=sa' 'quibolt --format=sarif'
typed 'quibolt --fail-on=war' 'quibolt --fail-on=warning'
typed 'quibolt --check=labels,rec' 'quibolt --check=labels,recursion'
typed 'quibolt --std=leg' 'quibolt --std=legacy'
typed 'quibolt -usage=2' 'quibolt -usage=2'
typed 'quibolt -nocall' 'quibolt -nocalltree'
typed 'quibolt --sarif=rep' 'quibolt --sarif=report.sarif'
typed 'quibolt --forma' 'quibolt --format='
typed 'quibolt ma' 'quibolt main.f'
exit $fail
