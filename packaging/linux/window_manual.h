// quorrel(1), the window's manual: prose from a template, with the window's own texts put in
// where the template names them, so that the page says what the window shows.
#pragma once

#include <string>
#include <string_view>

namespace quorrel::packaging {

// The template's placeholders:
//   @CONTROL:<object name>@  that control's text, as the window definition gives it
//   @TITLE@                  the program's title, also the window's caption
//   @MODES@                  a tagged paragraph per mode: the radio button's text, the help
//                            box's line for it, an example and the command line's same mode
//   @TAB_ORDER@              the controls in the order Tab moves through them
// Throws std::runtime_error for a placeholder it does not know, a control that does not exist
// or a mode the help box does not describe.
std::string windowManual(std::string_view templateText, std::string_view version,
                         std::string_view date);

}  // namespace quorrel::packaging
