#!/usr/bin/env bash
# Takes the README's screenshot: the window under Xvfb and openbox, with a sample conversion.
# Needs ImageMagick's import (Debian imagemagick) besides the test packages.
#
#   tools/take_screenshot.sh <path of quorrel> <output .png>
set -euo pipefail
quorrel=$(realpath "$1")
output=$2
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

export DISPLAY=:77
Xvfb "$DISPLAY" -screen 0 1024x640x24 -noreset -nolisten tcp >/dev/null 2>&1 &
timeout 20 bash -c 'until xdpyinfo >/dev/null 2>&1; do sleep 0.05; done'
openbox --sm-disable >/dev/null 2>&1 &
timeout 20 bash -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do sleep 0.05; done'
mkdir -m 700 "$work/runtime"
XDG_RUNTIME_DIR="$work/runtime" "$quorrel" >/dev/null 2>&1 &
timeout 20 bash -c 'until xdotool search --onlyvisible --name "^Quorrel$" >/dev/null 2>&1; do sleep 0.05; done'
window=$(xdotool search --onlyvisible --name '^Quorrel$' | head -n 1)
frame=$(xwininfo -id "$window" -children | awk '/Parent window id/{print $4}')
read -r x y < <(xwininfo -id "$window" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x, y}')

# A sample: the input typed into the first box, then mode 2 clicked.
# xdotool drops the first character it has to remap a key for: a space goes first, and goes.
xdotool windowactivate --sync "$window"
xdotool mousemove $((x + 100)) $((y + 100)) click 1
sleep 0.3
xdotool type --delay 80 " 汉字转换 2021年 ¥1234"
sleep 0.5
xdotool key Home Delete
sleep 0.3
xdotool mousemove $((x + 436 + 30)) $((y + 40 + 66 + 12))
sleep 0.2
xdotool click 1
sleep 0.5
import -window "$frame" "$output"
