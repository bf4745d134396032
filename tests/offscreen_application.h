// A QApplication with the program's look on Qt's offscreen platform, for the window's tests and
// benchmarks, which need no display.
#pragma once

#include <QApplication>
#include <cstdlib>

#include "app/qt/application_look.h"

namespace quorrel::testing_support {

class OffscreenApplication : public QApplication {
  public:
    // With keepChosenPlatform, a platform chosen in QT_QPA_PLATFORM is kept, so that a benchmark
    // can be watched on a real display.
    OffscreenApplication(int& argc, char** argv, bool keepChosenPlatform = false)
        : QApplication(offscreen(argc, keepChosenPlatform), argv) {
        app::prepareApplication(*this);
    }

  private:
    static int& offscreen(int& argc, bool keepChosenPlatform) {
        setenv("QT_QPA_PLATFORM", "offscreen", keepChosenPlatform ? 0 : 1);
        return argc;
    }
};

}  // namespace quorrel::testing_support
