// The skeleton the build's tools share: a thin main that reports any failure in one line, and for
// the table generators, reading a source list line by line and failing with the file and line.
#pragma once

#include <cstdint>
#include <exception>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quorrel::tools {

// What a tool cannot accept or do; the message says why, forEachLine adds where.
class ToolError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Exactly digits uppercase hexadecimal digits, as the source lists write codes.
inline std::uint32_t parseHex(const std::string& text, std::size_t digits) {
    if (text.size() != digits || text.find_first_not_of("0123456789ABCDEF") != std::string::npos) {
        throw ToolError("'" + text + "' is not " + std::to_string(digits) + " hex digits");
    }
    return static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
}

// value as a C++ literal of exactly digits uppercase hexadecimal digits: 0x00A4.
inline std::string hexLiteral(std::uint32_t value, int digits) {
    std::ostringstream out;
    out << "0x" << std::uppercase << std::hex << std::setw(digits) << std::setfill('0') << value;
    return out.str();
}

// Calls onLine for every line of the file at path; a ToolError it throws comes back with
// the file and line number in front of its message.
inline void forEachLine(const std::string& path,
                        const std::function<void(const std::string& line)>& onLine) {
    std::ifstream in(path);
    if (!in) {
        throw ToolError(path + ": cannot open");
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        try {
            onLine(line);
        } catch (const ToolError& error) {
            throw ToolError(path + ":" + std::to_string(number) + ": " + error.what());
        }
    }
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ToolError(path + ": cannot open");
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) {
        throw ToolError(path + ": cannot write");
    }
}

// A tool's main: checks the number of arguments, runs body with them, and turns any failure into
// one line on standard error and exit status 1 (2 for a wrong call).
inline int runTool(int argc, char** argv, int arguments, std::string_view usage,
                   const std::function<void(char** arguments)>& body) {
    if (argc != arguments + 1) {
        std::cerr << "usage: " << usage << "\n";
        return 2;
    }
    try {
        body(argv + 1);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}

}  // namespace quorrel::tools
