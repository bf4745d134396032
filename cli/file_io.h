// Whole-file input and checked output for quorrel-convert.
#pragma once

#include <stdexcept>
#include <string>

namespace quorrel::cli {

// A failed read or write, with the system's reason in its message.
class IoError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The whole content of the file at path, or of standard input.
std::string readFile(const std::string& path);
std::string readStandardInput();

// Writes all of bytes to standard output and closes it; a closed pipe or a full disk is an
// IoError.
void writeStandardOutput(const std::string& bytes);

}  // namespace quorrel::cli
