// The single-instance guard on Linux: an exclusive flock on a lock file of this user and login
// session. The kernel drops the lock when its holder ends, even when killed, and testing and
// taking it is one step, so two copies started at the same instant cannot both run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorrel::app {

// An X display name as X11 reads it, [protocol/]host:display[.screen], reduced to host:display:
// the screen is dropped (every screen of a display belongs to the same session), leading zeros of
// the display number go, the host is lower-cased, and the local display (no host, "unix",
// "localhost", or the protocols "unix" and "local") has no host. So ":93", ":93.0", "unix:93"
// and "localhost:93" are all ":93". A name X11 could not read is kept as it is.
std::string canonicalXDisplay(std::string_view name);

// What tells this login session from others: "session-" and $XDG_SESSION_ID, else "display-" and
// the canonical X display, else "wayland-" and $WAYLAND_DISPLAY, else "default"; reduced to
// characters that are safe in a file name.
std::string sessionKey();

// Where the lock for title lives: in $XDG_RUNTIME_DIR, else in the private directory
// <fallbackParent>/quorrel-<uid>, named <title>-<sessionKey>.lock. None when neither directory
// is this user's alone; then *problem, when given, says why.
std::optional<std::string> lockFilePath(std::string_view title, std::string* problem = nullptr,
                                        const std::string& fallbackParent = "/tmp");

enum class LockResult {
    Claimed,        // this process holds the lock until it ends
    HeldByAnother,  // another process holds it
    Unavailable,    // the lock file cannot be used safely
};

// Opens the lock file without following a link, accepts it only as this user's regular file,
// and tries to lock it. When the result is Unavailable, *problem, when given, says why.
LockResult claimLock(const std::string& path, std::string* problem = nullptr);

struct GuardOutcome {
    bool mayRun;
    // Set when the guard could not be set up: the copy runs unguarded, and the user should know.
    std::optional<std::string> warning;
};

// The guard as start-up uses it: the lock path, then the lock. A guard that cannot be set up
// lets the program run, with a warning that says the guard is off and why.
GuardOutcome guardSingleInstance(std::string_view title,
                                 const std::string& fallbackParent = "/tmp");

}  // namespace quorrel::app
