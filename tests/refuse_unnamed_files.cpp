// Preloaded into quorrel-convert by the process tests (LD_PRELOAD): openat, through which it asks
// for an unnamed file (O_TMPFILE), refuses one as a file system without them does (NFS, FAT), so
// that the named temporary file that takes its place there is tested on any machine.
#include <dlfcn.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdarg>

namespace {

using OpenAt = int (*)(int, const char*, int, ...);

int refuseUnnamedFile(OpenAt next, int folder, const char* path, int flags, mode_t mode) {
    if ((flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return next(folder, path, flags, mode);
}

// The mode argument, which openat reads only when it makes a file.
#define QUORREL_MODE_ARGUMENT(flags, mode)                            \
    mode_t mode = 0;                                                  \
    if (((flags)&O_CREAT) != 0 || ((flags)&O_TMPFILE) == O_TMPFILE) { \
        va_list arguments;                                            \
        va_start(arguments, flags);                                   \
        mode = va_arg(arguments, mode_t);                             \
        va_end(arguments);                                            \
    }

}  // namespace

extern "C" int openat(int folder, const char* path, int flags, ...) {
    QUORREL_MODE_ARGUMENT(flags, mode)
    static const auto next = reinterpret_cast<OpenAt>(::dlsym(RTLD_NEXT, "openat"));
    return refuseUnnamedFile(next, folder, path, flags, mode);
}

// The same call under the name that large-file builds use.
extern "C" int openat64(int folder, const char* path, int flags, ...) {
    QUORREL_MODE_ARGUMENT(flags, mode)
    static const auto next = reinterpret_cast<OpenAt>(::dlsym(RTLD_NEXT, "openat64"));
    return refuseUnnamedFile(next, folder, path, flags, mode);
}
