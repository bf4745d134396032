#include "app/main_window_handlers.h"

#include <exception>
#include <new>

#include "app/help_text.h"
#include "app/main_window_definition.h"
#include "app/xp_look.h"
#include "convert/delete_spaces.h"
#include "text/encoding.h"

namespace quorrel::app {
namespace {

namespace style = message_box_style;

constexpr int kRefusedExitCode = 0;
constexpr int kFailureExitCode = 1;

// Event processing is checked for every this many units, so the clock is read rarely.
constexpr unsigned kUnitsPerClockCheck = 256;

// A modal message box; the box is task-modal unless style asks for system-modal.
void showMessageBox(Toolkit& toolkit, const GbkText& text, std::uint32_t style,
                    const GbkText& caption, Owner owner) {
    const std::uint32_t modalStyle =
        (style & style::kSystemModal) != 0 ? style : style | style::kTaskModal;
    toolkit.showMessageBox(toUtf16(text), toUtf16(caption), modalStyle, owner);
}

}  // namespace

MainWindowHandlers::MainWindowHandlers(Toolkit& toolkit, StartupChecks& checks)
    : toolkit_(toolkit), checks_(checks) {}

std::optional<int> MainWindowHandlers::onMainWindowCreated() {
    if (!checks_.claimSingleInstance(kProgramTitle)) {
        // The window is still hidden, so the box stands alone, in the plain look.
        showMessageBox(toolkit_, toGbkText("您已经运行了一个相同的程序!"),
                       style::kOk | style::kIconExclamation, toGbkText("禁止重复运行"),
                       toolkit_.activeWindow());
        return kRefusedExitCode;
    }
    if (!checks_.executableIsIntact()) {
        showMessageBox(toolkit_,
                       toGbkText("程序文件已损坏或被改动，无法运行。请重新安装 Quorrel。"),
                       style::kOk | style::kIconHand, toGbkText("程序文件校验失败"), Owner::None);
        return kFailureExitCode;
    }
    currentZOrder_ = kAlwaysOnTop;
    setXpLook(toolkit_, 1);
    applyZOrder(toolkit_, currentZOrder_);
    return std::nullopt;
}

void MainWindowHandlers::onModeClicked(ConversionMode mode) {
    if (conversionsUnderWay_ >= kDeepestNesting) {
        return;
    }
    ++conversionsUnderWay_;
    guarded([&] {
        const std::optional<GbkText> input = readBoxText(ControlId::InputBox);
        if (!input) {
            return;
        }
        const GbkText result = convertText(mode, *input, eventPump());
        // The pinyin conversion processes events: the window may have been closed meanwhile,
        // and then its result is dropped.
        if (toolkit_.windowIsOpen()) {
            writeBoxText(ControlId::OutputBox, result);
        }
    });
    --conversionsUnderWay_;
}

void MainWindowHandlers::onControlClicked(ControlId control) {
    if (const std::optional<ConversionMode> mode = modeOf(control)) {
        onModeClicked(*mode);
        return;
    }
    switch (control) {
        case ControlId::AlwaysOnTopCheckBox:
            onAlwaysOnTopClicked();
            break;
        case ControlId::DeleteSpacesButton:
            onDeleteSpacesClicked();
            break;
        case ControlId::HelpButton:
            onHelpClicked();
            break;
        default:
            break;
    }
}

void MainWindowHandlers::onDeleteSpacesClicked() {
    guarded([&] {
        if (const std::optional<GbkText> output = readBoxText(ControlId::OutputBox)) {
            writeBoxText(ControlId::OutputBox, deleteSpaces(*output));
        }
    });
}

void MainWindowHandlers::onHelpClicked() {
    guarded([&] {
        showMessageBox(toolkit_, helpText(), style::kOk, toGbkText("使用说明"), Owner::MainWindow);
    });
}

void MainWindowHandlers::onAlwaysOnTopClicked() {
    guarded([&] {
        // The tick is never read: it and the stacking start alike and every click flips both.
        currentZOrder_ = currentZOrder_ == kAlwaysOnTop ? kNotAlwaysOnTop : kAlwaysOnTop;
        applyZOrder(toolkit_, currentZOrder_);
    });
}

bool MainWindowHandlers::onKeyPressed(const KeyPress& press) {
    // A key that ended the program in failure is taken: the window is closing.
    bool taken = true;
    guarded([&] {
        const KeyAction action = keyAction(press, toolkit_.focusedControl());
        switch (action.effect) {
            case KeyEffect::PassToControl:
                taken = false;
                break;
            case KeyEffect::Swallow:
                break;
            case KeyEffect::MoveFocus:
                toolkit_.setFocus(action.target);
                break;
            case KeyEffect::SelectMode:
                // Selected even when nesting is at its bound and the click converts nothing.
                toolkit_.selectRadioButton(action.target);
                if (const std::optional<ConversionMode> mode = modeOf(action.target)) {
                    onModeClicked(*mode);
                }
                toolkit_.setFocus(action.target);
                break;
            case KeyEffect::CloseWindow:
                toolkit_.closeWindow();
                break;
        }
    });
    return taken;
}

std::optional<GbkText> MainWindowHandlers::readBoxText(ControlId box) {
    try {
        return toGbkText(toolkit_.boxText(box));
    } catch (const EncodingError&) {
        // Only U+0000 can fail: a text cannot hold it, and cutting the text there would lose
        // the rest silently.
        showMessageBox(
            toolkit_, toGbkText("文本中含有空字符 (U+0000)，无法转换。请删除该字符后重试。"),
            style::kOk | style::kIconExclamation, toGbkText(kProgramTitle), Owner::MainWindow);
        return std::nullopt;
    }
}

void MainWindowHandlers::writeBoxText(ControlId box, const GbkText& text) {
    toolkit_.setBoxText(box, toUtf16(text));
}

PendingEventsHook MainWindowHandlers::eventPump() {
    using Clock = std::chrono::steady_clock;
    return [this, units = 0u, last = Clock::now()]() mutable {
        if (eventPumpInterval_.count() > 0 &&
            (++units % kUnitsPerClockCheck != 0 || Clock::now() - last < eventPumpInterval_)) {
            return;
        }
        toolkit_.processPendingEvents();
        last = Clock::now();
    };
}

void MainWindowHandlers::guarded(const std::function<void()>& handler) {
    std::string message;
    try {
        handler();
        return;
    } catch (const std::bad_alloc&) {
        message = "内存不足，Quorrel 将退出。";
    } catch (const std::exception& error) {
        message = std::string("Quorrel 遇到内部错误，将退出：") + error.what();
    } catch (...) {
        message = "Quorrel 遇到内部错误，将退出。";
    }
    // Reporting must not fail in turn: the box's text is plain, and a box that cannot be shown
    // still lets the program end.
    try {
        showMessageBox(toolkit_, toGbkText(message), style::kOk | style::kIconHand,
                       toGbkText(kProgramTitle), Owner::MainWindow);
    } catch (...) {
    }
    toolkit_.endProgram(kFailureExitCode);
    toolkit_.closeWindow();
}

}  // namespace quorrel::app
