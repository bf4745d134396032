// Runs the assembled window offscreen through one scenario and ends as the program does, for
// tests that need the exit code of the process: a long pinyin conversion during which the
// window is closed. Prints what became of the conversion's result.

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>

#include "app/qt/assembled_window.h"
#include "app/qt/window_placement.h"
#include "fake_toolkit.h"
#include "offscreen_application.h"

int main(int argc, char** argv) {
    using namespace quorrel::app;
    quorrel::testing_support::OffscreenApplication application(argc, argv);
    FakeStartupChecks checks;
    AssembledWindow window(checks);
    if (window.handlers.onMainWindowCreated()) {
        return 99;
    }
    showCentred(window.widget);
    window.handlers.setEventPumpInterval(std::chrono::microseconds(0));
    QPlainTextEdit* output = window.widget.editBox(ControlId::OutputBox);
    window.widget.editBox(ControlId::InputBox)->setPlainText(QString(200000, QChar(u'中')));
    output->setPlainText(QStringLiteral("before"));
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [&] { window.widget.close(); });  // runs inside the conversion
        window.widget.button(ControlId::TextToPinyinMode)->click();
        std::puts(output->toPlainText() == QStringLiteral("before") ? "dropped" : "written");
        std::fflush(stdout);
    });
    return QApplication::exec();
}
