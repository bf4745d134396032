// quorrel: the window.

#include <QApplication>
#include <cstdio>
#include <exception>
#include <new>

#include "app/linux/linux_startup_checks.h"
#include "app/qt/application_look.h"
#include "app/qt/assembled_window.h"
#include "app/qt/platform_choice.h"
#include "app/qt/window_placement.h"

int main(int argc, char** argv) {
    using namespace quorrel::app;
    // This runs before QApplication exists, because it may set QT_QPA_PLATFORM, which Qt reads
    // when the application is made. A display that cannot be used ends the program with one line
    // on stderr and exit code 1.
    if (const std::optional<std::string> problem = choosePlatform()) {
        std::fprintf(stderr, "quorrel: %s\n", problem->c_str());
        return 1;
    }
    try {
        QApplication application(argc, argv);
        prepareApplication(application);
        LinuxStartupChecks checks;
        AssembledWindow window(checks);  // created hidden
        // A value ends the program, with that exit code, before the window is ever shown.
        if (const std::optional<int> exitCode = window.handlers.onMainWindowCreated()) {
            return *exitCode;
        }
        // The focus is set while the window is still hidden, so the window appears with it on this
        // option.
        window.widget.control(ControlId::TraditionalToSimplifiedMode)->setFocus();
        showCentred(window.widget);
        return QApplication::exec();
    } catch (const std::bad_alloc&) {
        std::fputs("quorrel: out of memory\n", stderr);
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "quorrel: %s\n", error.what());
        return 1;
    } catch (...) {
        std::fputs("quorrel: internal error\n", stderr);
        return 1;
    }
}
