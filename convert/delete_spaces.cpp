#include "convert/delete_spaces.h"

#include "text/replace_subtext.h"

namespace quorrel {

GbkText deleteSpaces(const GbkText& text) {
    static const GbkText space = GbkText::fromBytes(" ");
    return replaceSubtext(text, space, GbkText{}, true);
}

}  // namespace quorrel
