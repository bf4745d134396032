// A file's new content, written beside it and put in its place whole: what --in-place and -o
// write through. The system calls behind it live in replacement_file.cpp alone.
#pragma once

#include <string>
#include <string_view>

namespace quorrel::cli {

// Whether a target that the user may not write is replaced.
enum class WriteProtection {
    // As sed -i does: the folder decides, since the file itself is not written (--in-place).
    FolderDecides,
    // As the shell's '>' does: a file the user may not write is refused (-o).
    Refused,
};

// Writes to a new file in the target's folder, which commit() flushes to disk and renames over
// the target: a reader of the target sees the old content or the new, never a part. Until then
// the target is untouched. On Linux the new file has no name until commit() (O_TMPFILE), so no
// way of ending the process, SIGKILL included, leaves it behind; on a file system without
// unnamed files it has a temporary name, which an error or a signal that ends the run removes
// (all but SIGKILL). A signal also says on standard error which target was being written and
// whether it was done, and the process ends by it.
//
// The new file keeps the target's permissions (and owner, where allowed), its extended
// attributes and access control list; a new target is made as any new file. A symbolic link
// stays a link: the file it points to is replaced, or made when it does not exist. A target that
// exists but is no regular file (a device, a folder, a FIFO) is refused.
class ReplacementFile {
  public:
    // name is the target as messages show it. Throws IoError.
    ReplacementFile(const std::string& target, const std::string& name, WriteProtection protection);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Throws IoError (a full disk, a file too large).
    void write(std::string_view bytes);
    // Throws IoError; the target is then untouched and the new file gone.
    void commit();

  private:
    void discard();

    std::string target_;
    std::string name_;
    std::string temporary_;  // the new file's temporary name, while it has one
    int folder_ = -1;        // the target's folder, open (Linux)
    int fd_ = -1;
    bool live_ = false;  // the temporary name exists
};

}  // namespace quorrel::cli
