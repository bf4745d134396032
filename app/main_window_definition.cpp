/*
 * Holds the main window's controls, Tab order and label pairs as constant tables, and answers
 * lookups on them. controlDefinition indexes the table directly by ControlId, so the rows must
 * stay in enum order. The mode mappings rely on the seven radio buttons being consecutive enum
 * values starting at TraditionalToSimplifiedMode.
 */
#include "app/main_window_definition.h"

#include <array>

namespace quorrel::app {
namespace {

using enum ControlId;
using enum ControlKind;

// Fields in order are id, object name, kind, parent, x, y, width, height, text and tab stop. The
// radio buttons, check box and push buttons have OptionsGroup as parent, so their positions count
// from its client area.
constexpr std::array<ControlDefinition, kControlCount> kControls = {{
    {InputLabel, "标签2", Label, {}, 8, 8, 80, 24, "下面输入内容", false},
    {InputBox, "编辑框1", EditBox, {}, 8, 40, 420, 200, "", true},
    {OutputLabel, "标签1", Label, {}, 8, 248, 80, 24, "下面输出结果", false},
    {OutputBox, "编辑框2", EditBox, {}, 8, 288, 420, 200, "", true},
    {OptionsGroup, "分组框6", GroupBox, {}, 436, 40, 112, 448, "功能选项", false},
    {TraditionalToSimplifiedMode, "单选框繁体转简体", RadioButton, OptionsGroup, 6, 26, 100, 24,
     "1.繁体转简体", true},
    {SimplifiedToTraditionalMode, "单选框简体转繁体", RadioButton, OptionsGroup, 6, 66, 100, 24,
     "2.简体转繁体", true},
    {TextToPinyinMode, "单选框文字转拼音", RadioButton, OptionsGroup, 6, 106, 100, 24,
     "3.文字转拼音", true},
    {DigitsToOrdinaryMode, "单选框数字转大写", RadioButton, OptionsGroup, 6, 146, 100, 24,
     "4.数字转大写", true},
    {OrdinaryToDigitsMode, "单选框大写转数字", RadioButton, OptionsGroup, 6, 186, 100, 24,
     "5.大写转数字", true},
    {DigitsToFinancialMode, "单选框数字转汉字", RadioButton, OptionsGroup, 6, 226, 100, 24,
     "6.数字转汉字", true},
    {FinancialToDigitsMode, "单选框汉字转数字", RadioButton, OptionsGroup, 6, 266, 100, 24,
     "7.汉字转数字", true},
    {AlwaysOnTopCheckBox, "选择框1", CheckBox, OptionsGroup, 16, 306, 80, 24, "置顶窗口", true},
    {DeleteSpacesButton, "按钮删除空格", PushButton, OptionsGroup, 16, 346, 80, 32, "删除空格",
     true},
    {HelpButton, "按钮1", PushButton, OptionsGroup, 16, 400, 80, 32, "帮助", true},
}};

// Twelve entries: the labels and the group box take no tab stop and are left out. The input box
// sits between the fourth and fifth modes, not in table order.
constexpr std::array kTabOrder = {
    TraditionalToSimplifiedMode,
    SimplifiedToTraditionalMode,
    TextToPinyinMode,
    DigitsToOrdinaryMode,
    InputBox,
    OrdinaryToDigitsMode,
    DigitsToFinancialMode,
    FinancialToDigitsMode,
    OutputBox,
    DeleteSpacesButton,
    HelpButton,
    AlwaysOnTopCheckBox,
};

struct Labelling {
    ControlId label, control;
};
constexpr std::array<Labelling, 2> kLabels = {{{InputLabel, InputBox}, {OutputLabel, OutputBox}}};

// Mode n is the n-th radio button of the table.
constexpr ControlId kFirstRadioButton = TraditionalToSimplifiedMode;

}  // namespace

std::span<const ControlDefinition> mainWindowControls() { return kControls; }

const ControlDefinition& controlDefinition(ControlId id) {
    return kControls[static_cast<std::size_t>(id)];
}

std::span<const ControlId> tabOrder() { return kTabOrder; }

std::optional<ControlId> labelledControl(ControlId label) {
    // A linear search; a control with no entry gets none.
    for (const Labelling& labelling : kLabels) {
        if (labelling.label == label) {
            return labelling.control;
        }
    }
    return std::nullopt;
}

std::optional<ControlId> labelOf(ControlId control) {
    for (const Labelling& labelling : kLabels) {
        if (labelling.control == control) {
            return labelling.label;
        }
    }
    return std::nullopt;
}

ControlId radioButtonOf(ConversionMode mode) {
    // Mode must be 1 to kModeCount: mode 3 gives TraditionalToSimplifiedMode plus 2, which is
    // TextToPinyinMode.
    return static_cast<ControlId>(static_cast<int>(kFirstRadioButton) + static_cast<int>(mode) - 1);
}

std::optional<ConversionMode> modeOf(ControlId radioButton) {
    const int mode = static_cast<int>(radioButton) - static_cast<int>(kFirstRadioButton) + 1;
    // InputBox gives 1 − 5 + 1 = −3 and HelpButton 14 − 5 + 1 = 10, both rejected;
    // OrdinaryToDigitsMode gives 5.
    if (mode < 1 || mode > kModeCount) {
        return std::nullopt;
    }
    return static_cast<ConversionMode>(mode);
}

}  // namespace quorrel::app
