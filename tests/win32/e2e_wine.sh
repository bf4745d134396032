#!/usr/bin/env bash
# quorrel.exe end to end under Wine, as a user meets it: separate processes on the X display of
# the test run, driven by real X clicks and keys (xdotool). The window starts centred, a second
# copy is refused, a pasted text converted by a click equals what quorrel-convert.exe gives, and
# Esc ends the program with 0. Exits 77 (skipped) without a display or xdotool.
#
#   tests/win32/e2e_wine.sh QUORREL_EXE PROBE_EXE CONVERT_EXE SCREENSHOT EMULATOR...
set -euo pipefail

quorrel=$1 probe=$2 convert=$3 screenshot=$4
shift 4
run=("$@")  # the emulator: wine-run and its prefix
# quorrel-convert.exe runs under the emulator; a native quorrel-convert gives the same bytes.
if [[ $convert == *.exe ]]; then
  converter=("${run[@]}" "$convert")
else
  converter=("$convert")
fi
if [[ -z ${DISPLAY:-} ]] || ! command -v xdotool >/dev/null; then
  echo "skipped: needs an X display and xdotool"
  exit 77
fi
# xdotool matches window names through the locale; in the plain C locale the Chinese caption of
# the refusal box would never match.
export LC_ALL=C.UTF-8

source "$(dirname "$0")/../../scripts/lib.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  stop_processes "${pids[@]}"
  rm -rf "$work"
}
trap cleanup EXIT

# Starts a copy in the background; its process id is left in $started.
start_quorrel() {
  "${run[@]}" "$quorrel" >>"$work/quorrel.log" 2>&1 &
  started=$!
  pids+=("$started")
}

windows_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
# With Wine's own frames (no window manager), geometry() gives the whole frame: the X window.
# Whether the first X window is stacked above the second: xwininfo lists the root's children
# from the top down.
stacked_above() {
  local order upper lower
  order=$(xwininfo -root -children | awk '/^ +0x/{print $1}')
  upper=$(grep -nx "$(printf '0x%x' "$1")" <<<"$order" | cut -d: -f1)
  lower=$(grep -nx "$(printf '0x%x' "$2")" <<<"$order" | cut -d: -f1)
  [ -n "$upper" ] && [ -n "$lower" ] && [ "$upper" -lt "$lower" ]
}
# A real click at a point of the window's client area.
click_at() {
  xdotool mousemove "$((client_x + $1))" "$((client_y + $2))" click 1
}
# Control n of the window's table, as UTF-8.
control_text() { "${run[@]}" "$probe" text "$1"; }

step "the window appears centred, 558 x 522 with its frame"
start_quorrel
first=$started
wait_for 30 '[ -n "$(windows_named "^Quorrel\$")" ]' || fail "no window appeared"
window=$(windows_named '^Quorrel$' | head -n 1)
read -r fx fy fw fh <<<"$(geometry "$window")"
read -r sw sh <<<"$(xwininfo -root | awk '/Width/{w=$2} /Height/{h=$2} END{print w, h}')"
[ "$fw $fh" = "558 522" ] || fail "the window is ${fw}x${fh}, not 558x522"
[ "$fx $fy" = "$(((sw - 558) / 2)) $(((sh - 522) / 2))" ] || fail "the window at $fx,$fy is not centred"

step "a second copy shows the refusal box above the first copy's window, shows no window of its own and ends with 0"
start_quorrel
second=$started
wait_for 30 '[ -n "$(windows_named 禁止重复运行)" ]' || fail "no refusal box appeared"
[ "$(windows_named '^Quorrel$' | wc -l)" = 1 ] || fail "the second copy showed a window"
refusal=$(windows_named "禁止重复运行" | head -n 1)
# Else it would open under the first copy's always-on-top window, and nothing seem to happen:
# above it in Windows' stacking order, and in the X server's (Wine draws its own frames).
wait_for 10 '"${run[@]}" "$probe" box-above' || fail "the refusal box is not above the first copy's window"
wait_for 10 'stacked_above "$refusal" "$window"' ||
  fail "the refusal box is under the first copy's window on the X display"
xdotool windowfocus --sync "$refusal" key Return
wait_exit "$second" 20
[ "$code" = 0 ] || fail "the refused copy exited with $code, not 0"
kill -0 "$first" || fail "the first copy ended"
[ "$(geometry "$window")" = "$fx $fy $fw $fh" ] || fail "the first copy's window moved"

step "a pasted text, converted by a click on a mode, is what quorrel-convert.exe gives"
read -r client_x client_y <<<"$("${run[@]}" "$probe" client-origin)"
printf '漢字轉換 2021年\r\n第1章 後來的事 😀 é\r\n' >"$work/input.txt"
"${run[@]}" "$probe" set-clipboard "$work/input.txt"
click_at 218 140  # the input box
xdotool windowfocus --sync "$window" key ctrl+v
wait_for 10 '[ -n "$(control_text 1)" ]' || fail "nothing was pasted"
control_text 1 >"$work/pasted.txt"
cmp -s "$work/input.txt" "$work/pasted.txt" || fail "the input box holds $(cat -A "$work/pasted.txt")"
for mode in 1 3 6; do
  # Mode n's radio button: in the group box at (436, 40), itself at (6, 26 + 40 (n - 1)).
  click_at $((436 + 6 + 30)) $((40 + 26 + 40 * (mode - 1) + 12))
  "${converter[@]}" "$mode" <"$work/input.txt" >"$work/expected.txt"
  wait_for 10 "cmp -s <(control_text 3) $work/expected.txt" ||
    fail "mode $mode gave $(control_text 3 | cat -A)"
done
import -window root "$screenshot" 2>/dev/null || true

step "Esc closes the window and the program ends with 0"
xdotool windowfocus --sync "$window" key Escape
wait_exit "$first" 20
[ "$code" = 0 ] || fail "after Esc the program exited with $code, not 0"
[ -z "$(windows_named '^Quorrel$')" ] || fail "a window is left"

echo "all end-to-end checks passed"
