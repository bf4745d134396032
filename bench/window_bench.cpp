// The window with long texts, offscreen.
//
// BM_Window/<shape>/<size>/<operation>: how soon after a click, or a paste, the window can
// repaint and take a click again. Every mode, 删除空格 and a paste, on three shapes of text at
// 1 MB and 10 MB (UTF-8 bytes): one line without spaces (pinyin after 删除空格), pinyin with
// spaces on one line (what mode 3 writes) and Chinese prose with line breaks. A mode reads the
// text from the input box, 删除空格 from the output box; a paste puts it from the clipboard into
// the empty input box with Ctrl+V. The iteration time is live_ms. Counters:
//   live_ms          from the click (or Ctrl+V) until the window is live again: the result is
//                    written, the whole window repainted, a zero-timer queued when the result
//                    was written has been dispatched, and a mouse click into the output box
//                    has been handled;
//   after_result_ms  the part of live_ms after the result was handed to the box (all of it for
//                    a paste, which converts nothing first);
//   write_ms, paint_ms, click_ms  parts of it: the box taking the text, the full repaint, the
//                    mouse click;
//   longest_gap_ms   the longest stretch without event processing from the click until the
//                    window is live: a click made meanwhile waits that long;
//   cpu_ms, cpu_after_result_ms  this thread's CPU time over live_ms and over after_result_ms,
//                    which other load on the machine inflates much less than wall time.
// Each case runs once in a fresh window; --benchmark_repetitions=3 repeats it, and
// --benchmark_filter='BM_Window/line/1MB' picks one shape and size.
//
// BM_*Click: a click on 10 MB of Chinese prose, timed until the result is written. Counters:
// bare_ms, the converter alone on the same text; convert_ms, from the click until the result is
// handed to the output box; write_ms, the box taking the result; longest_gap_ms, the longest
// stretch between two rounds of event processing during the conversion; lead_in_ms and
// lead_out_ms, the stretches before the first round (reading and encoding the input box) and
// after the last (decoding).

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "app/main_window_definition.h"
#include "app/main_window_handlers.h"
#include "app/qt/key_filter.h"
#include "app/qt/main_window_widget.h"
#include "app/qt/qt_text.h"
#include "app/qt/qt_toolkit.h"
#include "app/qt/window_placement.h"
#include "bench/sample_text.h"
#include "convert/conversion_mode.h"
#include "reference/line_breaks.h"
#include "tests/offscreen_application.h"
#include "text/encoding.h"

namespace quorrel::app {
namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The CPU time of the calling thread, which does all of the window's work.
double threadCpuMilliseconds() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

enum class Shape { Line, Pinyin, Prose };

constexpr std::string_view kSyllables[] = {"zhong", "guo", "ren",  "min", "gong", "he",  "xin",
                                           "hua",   "she", "jing", "ji",  "fa",   "zhan"};

std::string sampleText(Shape shape, std::size_t bytes) {
    switch (shape) {
        case Shape::Line:
            return bench::randomPieces(kSyllables, bytes, 1);
        case Shape::Pinyin: {
            std::string pieces[std::size(kSyllables)];
            std::string_view views[std::size(kSyllables)];
            for (std::size_t i = 0; i < std::size(kSyllables); ++i) {
                pieces[i] = std::string(kSyllables[i]) + ' ';
                views[i] = pieces[i];
            }
            return bench::randomPieces(views, bytes, 1);
        }
        case Shape::Prose:
            return bench::chineseProse(bytes);
    }
    return {};
}

// The Qt toolkit, timing what the handlers ask of it.
class TimingToolkit : public QtToolkit {
  public:
    using QtToolkit::QtToolkit;

    void start() {
        started = lastEvents = handedOver = written = Clock::now();
        longestGap = leadIn = {};
        rounds = 0;
        resultSeen = false;
    }
    void processPendingEvents() override {
        const Clock::time_point now = Clock::now();
        (rounds++ == 0 ? leadIn : longestGap) = std::max(longestGap, now - lastEvents);
        QtToolkit::processPendingEvents();
        lastEvents = Clock::now();
    }
    void setBoxText(ControlId box, std::u16string_view text) override {
        handedOver = Clock::now();
        cpuAtHandOver = threadCpuMilliseconds();
        QtToolkit::setBoxText(box, text);
        written = Clock::now();
        // Dispatched once control is back in an event loop and what came before is done.
        QTimer::singleShot(0, [this] { resultSeen = true; });
    }

    Clock::time_point started, lastEvents, handedOver, written;
    Clock::duration longestGap{}, leadIn{};
    double cpuAtHandOver = 0;
    long rounds = 0;
    bool resultSeen = false;
};

struct AlwaysStart : StartupChecks {
    bool claimSingleInstance(std::string_view) override { return true; }
    bool executableIsIntact() override { return true; }
};

// What one case does: a mode's click, 删除空格's click, or Ctrl+V.
struct Operation {
    std::string name;
    std::optional<ConversionMode> mode;
    bool paste = false;
};

void runCase(benchmark::State& state, Shape shape, std::size_t bytes, const Operation& operation) {
    MainWindowWidget widget;
    TimingToolkit toolkit(widget);
    AlwaysStart checks;
    MainWindowHandlers handlers(toolkit, checks);
    KeyFilter keys(widget, handlers);
    handlers.onMainWindowCreated();
    showCentred(widget);
    QAbstractButton* button = widget.button(operation.mode ? radioButtonOf(*operation.mode)
                                                           : ControlId::DeleteSpacesButton);
    QObject::connect(button, &QAbstractButton::clicked, [&] {
        if (operation.mode) {
            handlers.onModeClicked(*operation.mode);
        } else {
            handlers.onDeleteSpacesClicked();
        }
    });
    QPlainTextEdit* input = widget.editBox(ControlId::InputBox);
    QPlainTextEdit* output = widget.editBox(ControlId::OutputBox);
    const std::string utf8 = sampleText(shape, bytes);
    const QString text = qText(utf8);
    if (operation.paste) {
        QGuiApplication::clipboard()->setText(text);
    }
    const QPoint inOutputBox = output->viewport()->rect().center();

    for (auto _ : state) {
        // The boxes are set outside the timed span.
        toolkit.setBoxText(operation.mode ? ControlId::InputBox : ControlId::OutputBox,
                           operation.paste ? u"" : text.toStdU16String());
        toolkit.setBoxText(operation.mode ? ControlId::OutputBox : ControlId::InputBox, u"");
        widget.repaint();
        QCoreApplication::processEvents();
        if (operation.paste) {
            input->setFocus();
        }

        toolkit.start();
        const double cpuStart = threadCpuMilliseconds();
        if (operation.paste) {
            QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
            toolkit.handedOver = toolkit.started;
            toolkit.cpuAtHandOver = cpuStart;
            toolkit.written = Clock::now();
            QTimer::singleShot(0, [&] { toolkit.resultSeen = true; });
        } else {
            button->click();
        }
        const Clock::time_point painting = Clock::now();
        widget.repaint();
        const Clock::time_point painted = Clock::now();
        while (!toolkit.resultSeen) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        const Clock::time_point clicking = Clock::now();
        QTest::mouseClick(output->viewport(), Qt::LeftButton, {}, inOutputBox);
        QCoreApplication::processEvents();
        const Clock::time_point live = Clock::now();
        const double cpuAtLive = threadCpuMilliseconds();

        state.SetIterationTime(std::chrono::duration<double>(live - toolkit.started).count());
        state.counters["live_ms"] = milliseconds(live - toolkit.started);
        state.counters["after_result_ms"] = milliseconds(live - toolkit.handedOver);
        state.counters["write_ms"] = milliseconds(toolkit.written - toolkit.handedOver);
        state.counters["paint_ms"] = milliseconds(painted - painting);
        state.counters["click_ms"] = milliseconds(live - clicking);
        const Clock::time_point lastBeforeResult =
            toolkit.rounds > 0 ? toolkit.lastEvents : toolkit.started;
        state.counters["longest_gap_ms"] = milliseconds(
            std::max({toolkit.longestGap, toolkit.leadIn, painted - lastBeforeResult}));
        state.counters["cpu_ms"] = cpuAtLive - cpuStart;
        state.counters["cpu_after_result_ms"] = cpuAtLive - toolkit.cpuAtHandOver;
    }
    widget.close();
}

void runClick(benchmark::State& state, ConversionMode mode,
              std::chrono::microseconds pumpInterval) {
    MainWindowWidget widget;
    TimingToolkit toolkit(widget);
    AlwaysStart checks;
    MainWindowHandlers handlers(toolkit, checks);
    handlers.onMainWindowCreated();
    handlers.setEventPumpInterval(pumpInterval);
    showCentred(widget);
    QAbstractButton* button = widget.button(radioButtonOf(mode));
    QObject::connect(button, &QAbstractButton::clicked, [&] { handlers.onModeClicked(mode); });

    const std::string input = bench::chineseProse(10 << 20);
    widget.editBox(ControlId::InputBox)->setPlainText(QString::fromStdString(input));
    const GbkText gbk = reference::toCrLfLineBreaks(toGbkText(input));

    for (auto _ : state) {
        const Clock::time_point bareStart = Clock::now();
        benchmark::DoNotOptimize(convertText(mode, gbk));
        const double bare = milliseconds(Clock::now() - bareStart);

        toolkit.start();
        button->click();
        state.SetIterationTime(
            std::chrono::duration<double>(toolkit.written - toolkit.started).count());
        state.counters["bare_ms"] = bare;
        state.counters["convert_ms"] = milliseconds(toolkit.handedOver - toolkit.started);
        state.counters["write_ms"] = milliseconds(toolkit.written - toolkit.handedOver);
        state.counters["longest_gap_ms"] = milliseconds(toolkit.longestGap);
        state.counters["lead_in_ms"] = milliseconds(
            toolkit.rounds > 0 ? toolkit.leadIn : toolkit.handedOver - toolkit.started);
        state.counters["lead_out_ms"] = milliseconds(toolkit.handedOver - toolkit.lastEvents);
        state.counters["event_rounds"] = static_cast<double>(toolkit.rounds);
        widget.editBox(ControlId::OutputBox)->clear();
    }
    widget.close();
}

void BM_PinyinClickThrottled(benchmark::State& state) {
    runClick(state, ConversionMode::TextToPinyin, std::chrono::microseconds(4000));
}
void BM_PinyinClickEveryUnit(benchmark::State& state) {
    runClick(state, ConversionMode::TextToPinyin, std::chrono::microseconds(0));
}
void BM_DigitsToFinancialClick(benchmark::State& state) {
    runClick(state, ConversionMode::DigitsToFinancialNumerals, std::chrono::microseconds(4000));
}
void BM_TraditionalToSimplifiedClick(benchmark::State& state) {
    runClick(state, ConversionMode::TraditionalToSimplified, std::chrono::microseconds(4000));
}

BENCHMARK(BM_PinyinClickThrottled)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PinyinClickEveryUnit)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DigitsToFinancialClick)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TraditionalToSimplifiedClick)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

void registerCases() {
    std::vector<Operation> operations;
    for (int mode = 1; mode <= kModeCount; ++mode) {
        operations.push_back({"mode" + std::to_string(mode), static_cast<ConversionMode>(mode)});
    }
    operations.push_back({"delete_spaces", std::nullopt});
    operations.push_back({"paste", std::nullopt, true});
    const std::pair<Shape, const char*> shapes[] = {
        {Shape::Line, "line"}, {Shape::Pinyin, "pinyin"}, {Shape::Prose, "prose"}};
    for (std::size_t megabytes : {std::size_t{1}, std::size_t{10}}) {
        for (const auto& [shape, shapeName] : shapes) {
            for (const Operation& operation : operations) {
                const std::string name = std::string("BM_Window/") + shapeName + "/" +
                                         std::to_string(megabytes) + "MB/" + operation.name;
                benchmark::RegisterBenchmark(
                    name.c_str(),
                    [shape = shape, megabytes, operation](benchmark::State& state) {
                        runCase(state, shape, megabytes << 20, operation);
                    })
                    ->UseManualTime()
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

}  // namespace
}  // namespace quorrel::app

int main(int argc, char** argv) {
    quorrel::testing_support::OffscreenApplication application(argc, argv, true);
    QApplication::setQuitOnLastWindowClosed(false);
    quorrel::app::registerCases();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
