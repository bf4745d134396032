#!/usr/bin/env bash
# Runs a Windows program under Wine with the screen at DPI dots per inch (Wine's LogPixels, read
# by each program as it starts), and gives the Wine prefix back its default of 96 afterwards,
# whatever happens. The program learns the setting from QUORREL_TEST_DPI.
#
#   tests/win32/at_dpi.sh DPI EMULATOR... -- PROGRAM [ARGS...]
set -euo pipefail

dpi=$1
shift
emulator=()
while [ "$1" != -- ]; do
  emulator+=("$1")
  shift
done
shift

key='HKCU\Control Panel\Desktop'
restore() { "${emulator[@]}" reg delete "$key" /v LogPixels /f >/dev/null 2>&1 || true; }
trap restore EXIT
"${emulator[@]}" reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
QUORREL_TEST_DPI=$dpi "${emulator[@]}" "$@"
