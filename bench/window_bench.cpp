// The window with long texts, offscreen: the time from a click to the written result, and how
// long the window goes without processing events meanwhile.
//
// Each run converts 10 MB of Chinese prose. Counters: bare_ms, the converter alone on the same
// text; convert_ms, from the click until the result is handed to the output box; write_ms, the
// box taking the result (Qt lays the text out); longest_gap_ms, the longest stretch between two
// rounds of event processing during the conversion; lead_in_ms and lead_out_ms, the stretches
// before the first round (reading and encoding the input box) and after the last (decoding).

#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <chrono>

#include "app/main_window_definition.h"
#include "app/main_window_handlers.h"
#include "app/qt/main_window_widget.h"
#include "app/qt/qt_toolkit.h"
#include "app/qt/window_placement.h"
#include "bench/sample_text.h"
#include "convert/conversion_mode.h"
#include "tests/offscreen_application.h"
#include "text/encoding.h"
#include "text/line_breaks.h"

namespace quorrel::app {
namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The Qt toolkit, timing what the handlers ask of it.
class TimingToolkit : public QtToolkit {
  public:
    using QtToolkit::QtToolkit;

    void start() {
        started = lastEvents = Clock::now();
        longestGap = leadIn = {};
        rounds = 0;
    }
    void processPendingEvents() override {
        const Clock::time_point now = Clock::now();
        (rounds++ == 0 ? leadIn : longestGap) = std::max(longestGap, now - lastEvents);
        QtToolkit::processPendingEvents();
        lastEvents = Clock::now();
    }
    void setBoxText(ControlId box, std::u16string_view text) override {
        handedOver = Clock::now();
        QtToolkit::setBoxText(box, text);
        written = Clock::now();
    }

    Clock::time_point started, lastEvents, handedOver, written;
    Clock::duration longestGap{}, leadIn{};
    long rounds = 0;
};

struct AlwaysStart : StartupChecks {
    bool claimSingleInstance(std::string_view) override { return true; }
    bool executableIsIntact() override { return true; }
};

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
    const GbkText gbk = toCrLfLineBreaks(toGbkText(input));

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

}  // namespace
}  // namespace quorrel::app

int main(int argc, char** argv) {
    quorrel::testing_support::OffscreenApplication application(argc, argv, true);
    QApplication::setQuitOnLastWindowClosed(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
