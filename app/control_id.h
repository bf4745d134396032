// The controls of the main window.
#pragma once

namespace quorrel::app {

// In the order of the window's definition table. Each comment is the control's own name, its
// object name in the window, by which tests and tools find it.
enum class ControlId {
    InputLabel,                   // 标签2
    InputBox,                     // 编辑框1
    OutputLabel,                  // 标签1
    OutputBox,                    // 编辑框2
    OptionsGroup,                 // 分组框6
    TraditionalToSimplifiedMode,  // 单选框繁体转简体
    SimplifiedToTraditionalMode,  // 单选框简体转繁体
    TextToPinyinMode,             // 单选框文字转拼音
    DigitsToOrdinaryMode,         // 单选框数字转大写
    OrdinaryToDigitsMode,         // 单选框大写转数字
    DigitsToFinancialMode,        // 单选框数字转汉字
    FinancialToDigitsMode,        // 单选框汉字转数字
    AlwaysOnTopCheckBox,          // 选择框1
    DeleteSpacesButton,           // 按钮删除空格
    HelpButton,                   // 按钮1
};

inline constexpr int kControlCount = 15;

}  // namespace quorrel::app
