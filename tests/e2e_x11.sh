#!/usr/bin/env bash
# The window end to end, as real processes under a real X server (Xvfb) and window manager
# (openbox), both started here: placement, always on top, the single-instance guard, Esc, the
# integrity check and the missing display.
#
#   tests/e2e_x11.sh <build directory>
set -euo pipefail

build=$(realpath "$1")
# xdotool matches window names through the locale; in the plain C locale (as under CI) the
# Chinese captions of the message boxes would never match.
export LC_ALL=C.UTF-8
quorrel="$build/app/quorrel"
source "$(dirname "$0")/../scripts/lib.sh"
work=$(mktemp -d)
pids=()
cleanup() {
  stop_processes "${pids[@]}"
  rm -rf "$work"
}
trap cleanup EXIT

unset WAYLAND_DISPLAY QT_QPA_PLATFORM

step "X server and window manager"
start_xvfb 90 1280x800 "$work/xvfb.log"
pids+=("$xvfb_pid")
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
wait_for 20 "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'"

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_SESSION_ID=e2e

# Starts a copy in the background; its process id is left in $started.
start_quorrel() {
  "$quorrel" >>"$work/quorrel.log" 2>&1 &
  started=$!
  pids+=("$started")
}

main_window() { xdotool search --onlyvisible --name '^Quorrel$' 2>/dev/null | head -n 1; }
frame_of() { xwininfo -id "$1" -children | awk '/Parent window id/{print $4}'; }
is_above() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
# Whether the first window is stacked above the second (_NET_CLIENT_LIST_STACKING runs from
# bottom to top).
stacked_above() {
  local upper=$(($1)) lower=$(($2)) i=0 upper_at=-1 lower_at=-1
  for id in $(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,/ /g'); do
    [ "$((id))" = "$upper" ] && upper_at=$i
    [ "$((id))" = "$lower" ] && lower_at=$i
    i=$((i + 1))
  done
  [ "$upper_at" -ge 0 ] && [ "$lower_at" -ge 0 ] && [ "$upper_at" -gt "$lower_at" ]
}

step "the window appears centred, 558 x 522 with its frame, always on top"
start_quorrel
first=$started
wait_for 20 '[ -n "$(xdotool search --onlyvisible --name "^Quorrel$" 2>/dev/null)" ]'
window=$(main_window)
frame=$(frame_of "$window")
read -r fx fy fw fh <<<"$(geometry "$frame")"
[ "$fw $fh" = "558 522" ] || fail "frame is ${fw}x${fh}, not 558x522"
[ "$fx $fy" = "$(((1280 - 558) / 2)) $(((800 - 522) / 2))" ] || fail "frame at $fx,$fy is not centred"
is_above "$window" || fail "not always on top at start"

step "the check box takes the window off the top and back, without moving or activating it"
read -r cx cy _ _ <<<"$(geometry "$window")"
active_before=$(xdotool getactivewindow)
xdotool mousemove $((cx + 436 + 16 + 8)) $((cy + 40 + 306 + 12)) click 1
wait_for 10 "! xprop -id $window _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
[ "$(geometry "$frame")" = "$fx $fy $fw $fh" ] || fail "the window moved"
[ "$(xdotool getactivewindow)" = "$active_before" ] || fail "the active window changed"
xdotool mousemove $((cx + 436 + 16 + 8)) $((cy + 40 + 306 + 12)) click 1
wait_for 10 "xprop -id $window _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE"
[ "$(geometry "$frame")" = "$fx $fy $fw $fh" ] || fail "the window moved"

step "a second copy shows the refusal box above the first copy's window and ends with 0; the first is untouched"
start_quorrel
second=$started
wait_for 20 '[ -n "$(xdotool search --onlyvisible --name "禁止重复运行" 2>/dev/null)" ]'
refusal=$(xdotool search --onlyvisible --name "禁止重复运行" | head -n 1)
[ "$(xdotool search --onlyvisible --name '^Quorrel$' | wc -l)" = 1 ] || fail "the second copy showed a window"
# Else it would open under the first copy's always-on-top window, and nothing seem to happen.
wait_for 10 "stacked_above $refusal $window"
is_above "$refusal" || fail "the refusal box is not kept above other windows"
# Synthetic events (key --window) are ignored by Qt: activate the box and type as a user.
xdotool windowactivate --sync "$refusal"
xdotool key Return
wait_exit "$second" 20
[ "$code" = 0 ] || fail "the refused copy exited with $code, not 0"
kill -0 "$first" || fail "the first copy ended"
[ "$(geometry "$frame")" = "$fx $fy $fw $fh" ] || fail "the first copy's window moved"
is_above "$window" || fail "the first copy lost its stacking"

step "the help box closes with Esc and gives the focus back to 帮助, where Space opens it again"
xdotool windowactivate --sync "$window"
xdotool mousemove $((cx + 436 + 16 + 40)) $((cy + 40 + 400 + 16)) click 1
for round in 1 2; do
  wait_for 10 '[ -n "$(xdotool search --onlyvisible --name "使用说明" 2>/dev/null)" ]'
  xdotool windowactivate --sync "$(xdotool search --onlyvisible --name "使用说明" | head -n 1)"
  xdotool key Escape
  wait_for 10 '[ -z "$(xdotool search --onlyvisible --name "使用说明" 2>/dev/null)" ]'
  [ "$round" = 2 ] || { wait_for 10 "[ \"\$(xdotool getactivewindow)\" = $window ]"; xdotool key space; }
done
kill -0 "$first" || fail "the first copy ended"

step "on a screen too small for it (scaled twofold: 640 x 400 of Qt's pixels), the window stands at the top edge, centred across, its caption on the screen"
QT_SCALE_FACTOR=2 XDG_SESSION_ID=scaled "$quorrel" >>"$work/quorrel.log" 2>&1 &
scaled=$!
pids+=("$scaled")
wait_for 20 '[ "$(xdotool search --onlyvisible --name "^Quorrel$" 2>/dev/null | wc -l)" = 2 ]'
large=$(xdotool search --onlyvisible --name '^Quorrel$' | grep -vx "$window" | head -n 1)
read -r lx ly lw lh <<<"$(geometry "$(frame_of "$large")")"
# Twice 558 x 522, give or take the frame's pixels, which the window manager does not scale.
[ $((lw > 1100 && lw <= 1116 && lh > 1000 && lh <= 1044)) = 1 ] || fail "the scaled window is ${lw}x${lh}"
[ "$ly" = 0 ] || fail "the scaled window's frame starts at y $ly, not at the screen's top"
[ $((lx >= 0 && lx - (1280 - lw) / 2 <= 2 && (1280 - lw) / 2 - lx <= 2)) = 1 ] ||
  fail "the scaled window at x $lx is not centred across"
kill "$scaled"
wait "$scaled" 2>/dev/null || true
wait_for 10 '[ "$(xdotool search --onlyvisible --name "^Quorrel$" 2>/dev/null | wc -l)" = 1 ]'

step "a copy in another login session runs beside it"
XDG_SESSION_ID=other "$quorrel" >>"$work/quorrel.log" 2>&1 &
other=$!
pids+=("$other")
wait_for 20 '[ "$(xdotool search --onlyvisible --name "^Quorrel$" 2>/dev/null | wc -l)" = 2 ]'
kill "$other"
wait "$other" 2>/dev/null || true
wait_for 10 '[ "$(xdotool search --onlyvisible --name "^Quorrel$" 2>/dev/null | wc -l)" = 1 ]'

step "after the first copy is killed outright, a new copy starts"
kill -9 "$first"
wait "$first" 2>/dev/null || true
wait_for 10 '[ -z "$(xdotool search --onlyvisible --name "^Quorrel$" 2>/dev/null)" ]'
start_quorrel
third=$started
wait_for 20 '[ -n "$(xdotool search --onlyvisible --name "^Quorrel$" 2>/dev/null)" ]'

step "Esc closes the window and the program ends with 0"
xdotool windowactivate --sync "$(main_window)"
xdotool key Escape
wait_exit "$third" 20
[ "$code" = 0 ] || fail "after Esc the program exited with $code, not 0"

step "installed and stripped, the program still passes its own integrity check"
cmake --install "$build" --prefix "$work/prefix" --strip >"$work/install.log"
for file in bin/quorrel bin/quorrel-convert share/applications/quorrel.desktop \
            share/icons/hicolor/scalable/apps/quorrel.svg share/icons/hicolor/48x48/apps/quorrel.png; do
  [ -e "$work/prefix/$file" ] || fail "cmake --install left out $file"
done
XDG_SESSION_ID=installed "$work/prefix/bin/quorrel" >>"$work/quorrel.log" 2>&1 &
installed=$!
pids+=("$installed")
wait_for 20 '[ -n "$(xdotool search --onlyvisible --name "^Quorrel$" 2>/dev/null)" ]'
xdotool windowactivate --sync "$(main_window)"
xdotool key Escape
wait_exit "$installed" 20
[ "$code" = 0 ] || fail "the installed program exited with $code"

step "a copy of the program with one byte changed refuses to run and ends with 1"
cp "$quorrel" "$work/quorrel-damaged"
comment=$(readelf -S -W "$work/quorrel-damaged" | awk '$2 == ".comment" {print $5}')
[ -n "$comment" ] || fail "no .comment section to change"
printf 'g' | dd of="$work/quorrel-damaged" bs=1 seek=$((16#$comment)) conv=notrunc status=none
XDG_SESSION_ID=damaged "$work/quorrel-damaged" >>"$work/quorrel.log" 2>&1 &
damaged=$!
pids+=("$damaged")
wait_for 20 '[ -n "$(xdotool search --onlyvisible --name "程序文件校验失败" 2>/dev/null)" ]'
[ -z "$(main_window)" ] || fail "the damaged copy showed its window"
xdotool windowactivate --sync "$(xdotool search --onlyvisible --name "程序文件校验失败" | head -n 1)"
xdotool key Return
wait_exit "$damaged" 20
[ "$code" = 1 ] || fail "the damaged copy exited with $code, not 1"

step "without a display the program says so in one line and ends with 1"
code=0
env -u DISPLAY "$quorrel" >"$work/out" 2>"$work/err" || code=$?
[ "$code" = 1 ] || fail "exit code $code without a display"
[ "$(wc -l <"$work/err")" = 1 ] || fail "expected one line on standard error, got: $(cat "$work/err")"
code=0
DISPLAY=":$((${DISPLAY#:} + 50))" "$quorrel" >"$work/out" 2>"$work/err" || code=$?
[ "$code" = 1 ] && grep -q "cannot connect to the X display" "$work/err" || fail "unreachable display: $(cat "$work/err")"

echo "all end-to-end checks passed"
