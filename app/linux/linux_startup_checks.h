// The start-up checks on Linux: the flock guard and the executable's stamp.
#pragma once

#include "app/startup_checks.h"

namespace quorrel::app {

class LinuxStartupChecks : public StartupChecks {
  public:
    // A guard that cannot be set up safely lets the program run, as if no other copy ran, and
    // says so in one line on standard error.
    bool claimSingleInstance(std::string_view title) override;
    // Reads the running executable through /proc/self/exe.
    bool executableIsIntact() override;
};

}  // namespace quorrel::app
