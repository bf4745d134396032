// A file's new content, written beside it and put in its place whole: what --in-place and -o
// write through. The POSIX calls behind it live in replacement_file.cpp alone.
#pragma once

#include <string>
#include <string_view>

namespace quorrel::cli {

// Writes to a temporary file in the target's folder, which commit() flushes to disk and renames
// over the target: a reader of the target sees the old content or the new, never a part. Until
// then the target is untouched. Destroyed without commit() (after an error), or the run ended by
// SIGINT, SIGTERM or SIGHUP, the temporary file is removed; a signal also names the target on
// standard error before the process ends by it.
//
// The new file keeps the target's permissions (and owner, where allowed); a new target gets
// those of any new file. A symbolic link stays a link: the file it points to is replaced. A
// target that exists but is no regular file (a device, a folder) is refused.
class ReplacementFile {
  public:
    // name is the target as messages show it. Throws IoError.
    ReplacementFile(const std::string& target, const std::string& name);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Throws IoError (a full disk, a file too large).
    void write(std::string_view bytes);
    // Throws IoError; the target is then untouched and the temporary file gone.
    void commit();

  private:
    void discard();

    std::string target_;
    std::string name_;
    std::string temporary_;
    int fd_ = -1;
    bool live_ = false;  // the temporary file exists
};

}  // namespace quorrel::cli
