// The start-up checks on Windows: the named event guard and the executable's stamp.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "app/startup_checks.h"

namespace quorrel::app {

class Win32StartupChecks : public StartupChecks {
  public:
    Win32StartupChecks() = default;
    ~Win32StartupChecks() override;  // gives the guard up
    Win32StartupChecks(const Win32StartupChecks&) = delete;
    Win32StartupChecks& operator=(const Win32StartupChecks&) = delete;

    // Creates the event named title in the logon session's namespace and keeps it. Creating and
    // finding an existing one is a single call, so two copies started at the same instant
    // cannot both run. An event that cannot be created (the name held by another kind of
    // object) lets the program run, as on Linux.
    bool claimSingleInstance(std::string_view title) override;
    // Reads the running executable's file.
    bool executableIsIntact() override;

  private:
    HANDLE event_ = nullptr;
};

// The path of the running executable, however long.
std::wstring runningExecutablePath();

// A whole file's bytes; none when it cannot be read.
std::optional<std::string> readWholeFile(const std::wstring& path);

}  // namespace quorrel::app
