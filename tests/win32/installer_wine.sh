#!/usr/bin/env bash
# The installer under Wine as a Windows user meets it, in a Wine prefix of its own made afresh:
# a silent install and what it leaves (files, shortcuts, one uninstall entry, version resources,
# no PATH entry), an upgrade in place over a running Quorrel with /AddToPath, a running
# quorrel-convert that neither the installer nor the uninstaller may pull the files from under,
# the uninstall entry's own command, which closes the window and leaves nothing behind, and,
# with a display, the installer's pages clicked through and its finish page starting Quorrel.
#
#   tests/win32/installer_wine.sh INSTALLER PROBE PREFIX VERSION WITH_WINDOW(ON|OFF)
#
# PROBE is tests/install_probe.exe of the build.
set -euo pipefail

installer=$1 probe=$2 prefix=$3 version=$4 with_window=$5
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/lib.sh"
# xdotool matches window names through the locale, and the installer's are Chinese.
export LC_ALL=C.UTF-8

run() { "$root/cmake/wine-run" --prefix="$prefix" "$@"; }
pids=()
cleanup() {
  stop_processes "${pids[@]}"
  run --stop-server
}
rm -rf "$prefix"
run --init
trap cleanup EXIT

folder="$prefix/drive_c/Program Files/Quorrel"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quorrel"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorrel'
files=(quorrel-convert.exe README.txt LICENSE.txt THIRD_PARTY_NOTICES.txt Uninstall.exe)
shortcuts=("卸载 Quorrel.lnk")
if [ "$with_window" = ON ]; then
  files+=(quorrel.exe)
  shortcuts+=(Quorrel.lnk)
fi
# The user's PATH before the installer touches it: entries of the user's own that must stay.
user_path='C:\Tools;%USERPROFILE%\bin'

# reg_value KEY NAME: "TYPE VALUE" of a registry value, or nothing.
reg_value() {
  run reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    awk -v name="$2" '$1 == name { $1 = ""; sub(/^ +/, ""); sub(/    /, " "); print }'
}
has_key() { run reg query "$1" >/dev/null 2>&1; }
entries() { run reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' /s 2>/dev/null | tr -d '\r' | grep -c 'DisplayName.*REG_SZ *Quorrel$' || true; }
# Runs the uninstall entry's silent command and waits until every process of it has ended;
# its status is left in $code.
uninstall() {
  local command
  command=$(reg_value "$uninstall_key" QuietUninstallString)
  command=${command#REG_SZ }
  [ -n "$command" ] || fail "the uninstall entry has no QuietUninstallString"
  code=0
  run "$probe" wait "$command" || code=$?
}
# Starts quorrel-convert.exe reading from a pipe that stays open until stop_convert.
start_convert() {
  sleep 600 | exec "$root/cmake/wine-run" --prefix="$prefix" "$folder/quorrel-convert.exe" 4 >/dev/null &
  convert=$!
  convert_feeder=$(jobs -p | tail -n 1)
  pids+=("$convert")
  # Wine names the process after the Windows program once that is loaded.
  wait_for 30 "grep -q quorrel-convert.exe /proc/$convert/cmdline 2>/dev/null" ||
    fail "quorrel-convert.exe did not start"
}
# Starts the installed window; its process id is left in $window.
start_window() {
  run "$folder/quorrel.exe" >/dev/null 2>&1 &
  window=$!
  pids+=("$window")
  wait_for 30 '[ -n "$(xdotool search --onlyvisible --name "^Quorrel\$" 2>/dev/null)" ]' ||
    fail "the installed quorrel.exe showed no window"
}
window_test=OFF
if [ "$with_window" = ON ] && [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null; then
  window_test=ON
fi

step "a silent install puts the files, the shortcuts and one uninstall entry in place"
run reg add 'HKCU\Environment' /v Path /t REG_EXPAND_SZ /d "$user_path" /f >/dev/null
code=0
run "$installer" /S || code=$?
[ "$code" = 0 ] || fail "the silent install ended with $code"
for file in "${files[@]}"; do
  [ -f "$folder/$file" ] || fail "the installer left out $file"
done
for shortcut in "${shortcuts[@]}"; do
  [ -f "$menu/$shortcut" ] || fail "no Start-menu shortcut $shortcut in $menu"
done
expect_value() {
  local actual
  actual=$(reg_value "$uninstall_key" "$1")
  [ "$actual" = "$2" ] || fail "the uninstall entry's $1 is '$actual', not '$2'"
}
expect_value DisplayName 'REG_SZ Quorrel'
expect_value DisplayVersion "REG_SZ $version"
expect_value Publisher 'REG_SZ Quorrel'
expect_value InstallLocation 'REG_SZ C:\Program Files\Quorrel'
expect_value UninstallString 'REG_SZ "C:\Program Files\Quorrel\Uninstall.exe"'
expect_value QuietUninstallString 'REG_SZ "C:\Program Files\Quorrel\Uninstall.exe" /S'
expect_value NoModify 'REG_DWORD 0x1'
expect_value NoRepair 'REG_DWORD 0x1'
[[ $(reg_value "$uninstall_key" EstimatedSize) =~ ^REG_DWORD\ 0x[1-9a-f][0-9a-f]*$ ]] ||
  fail "the uninstall entry's EstimatedSize is '$(reg_value "$uninstall_key" EstimatedSize)'"
[ "$(entries)" = 1 ] || fail "$(entries) uninstall entries name Quorrel"
! has_key 'HKLM\Software\Quorrel' || fail "the installer wrote HKLM\\Software\\Quorrel"
[ "$(reg_value 'HKCU\Environment' Path)" = "REG_EXPAND_SZ $user_path" ] ||
  fail "without /AddToPath the PATH became $(reg_value 'HKCU\Environment' Path)"
# Static, stripped, with nothing beside them: small enough to download in a moment.
for file in quorrel.exe quorrel-convert.exe; do
  [ ! -f "$folder/$file" ] || [ "$(stat -c %s "$folder/$file")" -le $((2 << 20)) ] ||
    fail "$file is $(stat -c %s "$folder/$file") bytes, more than 2 MiB"
done
output=$(printf 2021 | run "$folder/quorrel-convert.exe" 6)
[ "$output" = 贰零贰壹 ] || fail "the installed quorrel-convert.exe printed '$output'"

step "the programs, the installer and the uninstaller carry their version and the icon"
check_version() {
  local file=$1 description=$2 text
  text=$(run "$probe" version "$file" | tr -d '\r')
  for line in "FileDescription=$description" "FileVersion=$version" ProductName=Quorrel \
              CompanyName=Quorrel "LegalCopyright=Copyright © 2026 the Quorrel authors"; do
    grep -qxF "$line" <<<"$text" || fail "$file: no $line in: $text"
  done
  grep -qx 'Icons=[1-9][0-9]*' <<<"$text" || fail "$file has no icon: $text"
}
check_version "$installer" "Quorrel 安装程序"
check_version "$folder/Uninstall.exe" "Quorrel 卸载程序"
check_version "$folder/quorrel-convert.exe" "Quorrel 命令行转换程序"
[ "$with_window" = ON ] && check_version "$folder/quorrel.exe" "Quorrel"

step "installed again over a running Quorrel, /AddToPath: the window is closed, one entry, the folder on PATH"
[ "$window_test" = ON ] && start_window
for _ in 1 2; do
  code=0
  run "$installer" /S /AddToPath || code=$?
  [ "$code" = 0 ] || fail "the upgrade ended with $code"
done
if [ "$window_test" = ON ]; then
  wait_exit "$window" 30
  [ "$code" = 0 ] || fail "the closed window ended with $code"
fi
[ "$(entries)" = 1 ] || fail "$(entries) uninstall entries name Quorrel after the upgrade"
expect_value InstallLocation 'REG_SZ C:\Program Files\Quorrel'
[ "$(reg_value 'HKCU\Environment' Path)" = "REG_EXPAND_SZ $user_path;C:\\Program Files\\Quorrel" ] ||
  fail "with /AddToPath, twice, the PATH became $(reg_value 'HKCU\Environment' Path)"

step "a running quorrel-convert: installer and uninstaller fail, silent, and change nothing"
start_convert
before=$(cd "$folder" && sha256sum "${files[@]}")
code=0
run "$installer" /S || code=$?
[ "$code" != 0 ] || fail "the installer reported success over a running quorrel-convert.exe"
uninstall
[ "$code" != 0 ] || fail "the uninstaller reported success beside a running quorrel-convert.exe"
[ "$(cd "$folder" && sha256sum "${files[@]}")" = "$before" ] || fail "the installed files changed"
for shortcut in "${shortcuts[@]}"; do
  [ -f "$menu/$shortcut" ] || fail "the failed uninstall removed $shortcut"
done
[ "$(entries)" = 1 ] || fail "the failed uninstall removed the uninstall entry"
kill "$convert_feeder" 2>/dev/null || true
wait_exit "$convert" 30

step "the uninstall entry's command closes the window and leaves nothing behind"
[ "$window_test" = ON ] && start_window
uninstall
[ "$code" = 0 ] || fail "the uninstaller ended with $code"
if [ "$window_test" = ON ]; then
  wait_exit "$window" 30
fi
# Everything the uninstaller does is done when its last process has ended.
if [ -e "$folder" ] || [ -e "$menu" ]; then
  fail "the uninstaller left files behind: $(find "$folder" "$menu" 2>/dev/null)"
fi
! has_key "$uninstall_key" || fail "the uninstall entry is left"
! has_key 'HKLM\Software\Quorrel' || fail "HKLM\\Software\\Quorrel is left"
[ "$(reg_value 'HKCU\Environment' Path)" = "REG_EXPAND_SZ $user_path" ] ||
  fail "the uninstalled PATH is $(reg_value 'HKCU\Environment' Path)"

if [ "$window_test" = OFF ]; then
  echo "skipped the installer's pages: they need quorrel.exe, an X display and xdotool"
  echo "all installer checks passed"
  exit 0
fi

# Presses Return in the installer's window until the installer has ended.
click_through() {
  local installer_pid=$1
  while kill -0 "$installer_pid" 2>/dev/null; do
    local id
    id=$(xdotool search --name "^Quorrel $version 安装" 2>/dev/null | head -n 1)
    [ -n "$id" ] && xdotool windowfocus --sync "$id" key Return 2>/dev/null
    sleep 1
  done
}

step "the installer's pages, Return on each: installed without PATH, and the finish page starts Quorrel"
run "$installer" >/dev/null 2>&1 &
gui=$!
pids+=("$gui")
wait_for 30 '[ -n "$(xdotool search --name "^Quorrel $version 安装" 2>/dev/null)" ]' ||
  fail "no window named 'Quorrel $version 安装'"
timeout 120 bash -c "$(declare -f click_through); version='$version'; click_through $gui" ||
  fail "the installer's pages did not end"
wait_exit "$gui" 10
[ "$code" = 0 ] || fail "the installer ended with $code"
wait_for 30 '[ -n "$(xdotool search --onlyvisible --name "^Quorrel\$" 2>/dev/null)" ]' ||
  fail "the finish page did not start Quorrel"
[ "$(reg_value 'HKCU\Environment' Path)" = "REG_EXPAND_SZ $user_path" ] ||
  fail "the PATH box, off by default, changed the PATH to $(reg_value 'HKCU\Environment' Path)"

step "cancelled on its first page, the installer leaves the installed copy as it was"
uninstall_before=$(cd "$folder" && sha256sum "${files[@]}")
run "$installer" >/dev/null 2>&1 &
gui=$!
pids+=("$gui")
wait_for 30 '[ -n "$(xdotool search --name "^Quorrel $version 安装" 2>/dev/null)" ]' ||
  fail "no installer window"
xdotool windowfocus --sync "$(xdotool search --name "^Quorrel $version 安装" | head -n 1)" key Escape
# MUI_ABORTWARNING asks whether to quit; Return answers yes.
sleep 1
xdotool key Return
wait_exit "$gui" 30
[ "$(cd "$folder" && sha256sum "${files[@]}")" = "$uninstall_before" ] || fail "the cancelled installer changed files"
[ "$(entries)" = 1 ] || fail "the cancelled installer changed the uninstall entry"

uninstall
[ "$code" = 0 ] || fail "the last uninstall ended with $code"
echo "all installer checks passed"
