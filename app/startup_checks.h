// The checks start-up runs before the window is shown.
#pragma once

#include <string_view>

namespace quorrel::app {

class StartupChecks {
  public:
    virtual ~StartupChecks() = default;
    // Takes the single-instance lock for title in this login session and keeps it until the
    // process ends; false when another copy holds it.
    virtual bool claimSingleInstance(std::string_view title) = 0;
    // Whether the program's own executable is as it was built.
    virtual bool executableIsIntact() = 0;
};

}  // namespace quorrel::app
