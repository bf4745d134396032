// The single-instance guard on Linux: an exclusive flock on a lock file of this user and login
// session. The kernel drops the lock when its holder ends, even when killed, and testing and
// taking it is one step, so two copies started at the same instant cannot both run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorrel::app {

// Where the lock for title lives: in $XDG_RUNTIME_DIR, else in the private directory
// /tmp/quorrel-<uid>, named after title and the login session ($XDG_SESSION_ID, else the display).
// None when neither directory is this user's alone.
std::optional<std::string> lockFilePath(std::string_view title);

enum class LockResult {
    Claimed,        // this process holds the lock until it ends
    HeldByAnother,  // another process holds it
    Unavailable,    // the lock file cannot be used safely
};

// Opens the lock file without following a link, accepts it only as this user's regular file,
// and tries to lock it.
LockResult claimLock(const std::string& path);

}  // namespace quorrel::app
