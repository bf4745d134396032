// Runs Qt widget tests headless: an offscreen QApplication around GoogleTest.
#include <gtest/gtest.h>

#include "offscreen_application.h"

int main(int argc, char** argv) {
    quorrel::testing_support::OffscreenApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
