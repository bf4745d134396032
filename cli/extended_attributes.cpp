#include "cli/extended_attributes.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "cli/file_io.h"

namespace quorrel::cli {
namespace {

// Calls read(buffer, size) with a buffer that grows until what it reads fits; errno is set when
// it gives nothing.
template <typename Read>
bool readAll(std::string& buffer, Read read) {
    for (;;) {
        const ssize_t needed = read(nullptr, 0);
        if (needed < 0) {
            return false;
        }
        buffer.resize(static_cast<std::size_t>(needed));
        const ssize_t got = read(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(static_cast<std::size_t>(got));
            return true;
        }
        if (errno != ERANGE) {  // ERANGE: it grew in between
            return false;
        }
    }
}

// Whether an attribute that could not be set may be left behind: one the user may not set (a
// capability, a security label), or one the file system has no room for. The access control list
// never is, as access to the file would change with it.
bool mayBeLeft(std::string_view attribute, int error) {
    if (attribute.starts_with("system.posix_acl_") || attribute.starts_with("user.")) {
        return false;
    }
    return error == EPERM || error == EACCES || error == ENOTSUP;
}

}  // namespace

void copyExtendedAttributes(const std::string& path, int to, const std::string& name) {
    const auto failure = [&] {
        return IoError("cannot keep the extended attributes of " + name + ": " +
                       std::strerror(errno));
    };
    std::string names;
    if (!readAll(names, [&](char* buffer, std::size_t size) {
            return ::listxattr(path.c_str(), buffer, size);
        })) {
        if (errno == ENOTSUP) {
            return;  // a file system without them
        }
        throw failure();
    }
    std::string value;
    // The names one after another, each ended by a NUL.
    for (std::size_t start = 0, end = 0; (end = names.find('\0', start)) != std::string::npos;
         start = end + 1) {
        const std::string attribute = names.substr(start, end - start);
        if (!readAll(value, [&](char* buffer, std::size_t size) {
                return ::getxattr(path.c_str(), attribute.c_str(), buffer, size);
            })) {
            if (errno == ENODATA) {
                continue;  // removed in between
            }
            throw failure();
        }
        if (::fsetxattr(to, attribute.c_str(), value.data(), value.size(), 0) != 0 &&
            !mayBeLeft(attribute, errno)) {
            throw failure();
        }
    }
}

}  // namespace quorrel::cli
