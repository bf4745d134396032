# What the scripts and the end-to-end tests share: installing Debian packages, and the helpers of
# a test that drives programs on an X display. Sourced, not run; it sets no shell options.
#
#   source "$(dirname "$0")/lib.sh"          (from scripts/; tests/ reach it as ../scripts/lib.sh)

# Runs a command as root: through sudo unless the script already is root.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

# install_packages [APT-GET-OPTION...] -- PACKAGE...
# Installs, non-interactively, those of the packages that are not installed yet; asks apt-get
# nothing when all are, so that it is cheap to run again.
install_packages() {
  local options=() missing=() package
  while [ "$1" != "--" ]; do
    options+=("$1")
    shift
  done
  shift
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  as_root apt-get update -q
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${options[@]}" "${missing[@]}"
}

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { echo "-- $*"; }

# wait_for SECONDS CONDITION: evaluates the shell text CONDITION until it succeeds, for at most
# SECONDS. On timeout it says so and returns 1, which ends a script under set -e; a caller with
# a better message adds `|| fail MESSAGE`.
wait_for() {
  local deadline=$((SECONDS + $1))
  shift
  until eval "$*"; do
    if ((SECONDS >= deadline)); then
      echo "timed out waiting for: $*" >&2
      return 1
    fi
    sleep 0.05
  done
}

# wait_exit PID SECONDS: waits at most SECONDS for a child process to end, and leaves its exit
# code in $code.
wait_exit() {
  local pid=$1 seconds=$2
  timeout "$seconds" tail --pid="$pid" -f /dev/null || fail "process $pid did not end"
  code=0
  wait "$pid" || code=$?
}

# stop_processes PID...: asks each to end (TERM, so that Xvfb removes its lock file), then kills
# whatever is left after a moment, and reaps them all.
stop_processes() {
  local pid
  for pid in "$@"; do kill "$pid" 2>/dev/null || true; done
  sleep 0.2
  for pid in "$@"; do
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
}

# free_display FIRST: the first X display number from FIRST on that no server holds.
free_display() {
  local number=$1
  while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
  done
  echo "$number"
}

# start_xvfb FIRST WIDTHxHEIGHT LOG: starts Xvfb on a free display from FIRST on, exports DISPLAY
# and leaves the server's process id in $xvfb_pid once it takes clients. -noreset: without it
# the server resets when its last client leaves, and a window manager can fail to connect.
start_xvfb() {
  export DISPLAY=":$(free_display "$1")"
  Xvfb "$DISPLAY" -screen 0 "$2x24" -noreset -nolisten tcp </dev/null >"$3" 2>&1 &
  xvfb_pid=$!
  if ! wait_for 20 "xdpyinfo >/dev/null 2>&1"; then
    stop_processes "$xvfb_pid"
    fail "Xvfb did not start on $DISPLAY: $(cat "$3")"
  fi
}

# geometry WINDOW: its "x y width height" on the screen. (xdotool getwindowgeometry counts a
# frame's offset twice; xwininfo does not.)
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4}
                           /Width/{w=$2} /Height/{h=$2} END{print x, y, w, h}'
}
