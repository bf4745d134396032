// quorrel-convert.exe: the window's conversions for scripts and files, on Windows.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <string>
#include <vector>

#include "cli/quorrel_convert.h"
#include "cli/win32/windows_support.h"

// The C runtime leaves the arguments as typed: it would expand * and ? in every one of them, an
// option's value and "/?" included. The program expands them in FILE arguments only.
extern "C" {
int _dowildcard = 0;
}

// The arguments come from the wide command line: a Chinese file name arrives whole on a Windows
// whose ANSI code page is not 936, where main's arguments would have question marks.
int wmain(int argc, wchar_t** argv) {
    // Binary: no CR LF for LF, no end of file at Ctrl+Z, in any C runtime call that might come.
    for (const int descriptor : {0, 1, 2}) {
        _setmode(descriptor, _O_BINARY);
    }
    // A drive without its disk is an error message, not a dialog box.
    SetErrorMode(SEM_FAILCRITICALERRORS);
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(quorrel::cli::toUtf8(argv[i]));
    }
    return quorrel::cli::runQuorrelConvert(arguments);
}
