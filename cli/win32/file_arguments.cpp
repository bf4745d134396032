// file_arguments.h on Windows: * and ? in the last part of a path match files, as cmd.exe's own
// commands match them; folders are left out, for no folder can be converted.
#include "cli/file_arguments.h"

#include <algorithm>
#include <string_view>

#include "cli/win32/windows_support.h"

namespace quorrel::cli {
namespace {

bool hasWildcard(std::string_view argument) {
    return argument.find_first_of("*?") != std::string_view::npos;
}

// The names of the files that pattern matches, each with the pattern's folder before it.
std::vector<std::wstring> filesMatching(const std::wstring& pattern) {
    const std::size_t folderEnd = pattern.find_last_of(L"\\/:");
    const std::wstring folder =
        folderEnd == std::wstring::npos ? std::wstring() : pattern.substr(0, folderEnd + 1);
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found,
                                           FindExSearchNameMatch, nullptr, 0);
    if (search == INVALID_HANDLE_VALUE) {
        return names;
    }
    do {
        if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) {
            names.push_back(folder + found.cFileName);
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    // In the order a Windows user sees them listed, whatever order the file system keeps.
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        return CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                    static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
    });
    return names;
}

}  // namespace

std::vector<std::string> expandFileArguments(std::vector<std::string> arguments) {
    std::vector<std::string> expanded;
    for (std::string& argument : arguments) {
        const std::vector<std::wstring> matches =
            hasWildcard(argument) ? filesMatching(toWide(argument)) : std::vector<std::wstring>{};
        if (matches.empty()) {
            expanded.push_back(std::move(argument));
        }
        for (const std::wstring& match : matches) {
            expanded.push_back(toUtf8(match));
        }
    }
    return expanded;
}

}  // namespace quorrel::cli
