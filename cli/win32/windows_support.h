// What the Windows versions of the command line's I/O share: names between UTF-8 and Windows'
// UTF-16, and the system's reasons for a failure in the words of the Linux build's messages.
#pragma once

#include <io.h>
#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace quorrel::cli {

std::wstring toWide(std::string_view utf8);
std::string toUtf8(std::wstring_view wide);

// The reason for error, a GetLastError() code: the C library's words where Linux has a
// counterpart ("No such file or directory"), so that a script sees the same message on both
// systems; else the system's own sentence, in English where Windows has it.
std::string systemReason(DWORD error);

// ReadFile and WriteFile take a 32-bit count: larger transfers go in parts of this size.
inline constexpr std::size_t kLargestTransfer = std::size_t{1} << 30;

// The Win32 handle behind a C runtime descriptor; the descriptors are what file_io.h keeps.
inline HANDLE handleOf(int descriptor) {
    return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

}  // namespace quorrel::cli
