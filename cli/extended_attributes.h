// A file's extended attributes, its POSIX access control list among them, carried over to the
// file that replaces it. Linux only; on Windows ReplaceFileW keeps what a file has besides its
// bytes.
#pragma once

#include <string>

namespace quorrel::cli {

// Copies every extended attribute of the file at path to the open file: the access control list
// first-class, the others where the user may set them (a non-root user may read but not set
// security.*). Throws IoError naming the file as name when one that must be kept cannot be.
void copyExtendedAttributes(const std::string& path, int to, const std::string& name);

}  // namespace quorrel::cli
