#include "tools/json_reader.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "text/utf.h"
#include "tools/tool_support.h"

namespace quorrel::tools {
namespace {

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    JsonValue document() {
        JsonValue value = parseValue();
        skipSpace();
        // Space may follow the value but nothing else: "1 2" fails here at byte 2.
        if (at_ != text_.size()) {
            fail("text after the value");
        }
        return value;
    }

  private:
    // Each message names at_ as it stands at the call, so a caller moves at_ first when another
    // offset should be reported.
    [[noreturn]] void fail(const std::string& what) const {
        throw ToolError("JSON at byte " + std::to_string(at_) + ": " + what);
    }

    void skipSpace() {
        while (at_ < text_.size() &&
               std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos) {
            ++at_;
        }
    }

    // Whether the next character, after space, is c; takes it if so.
    bool take(char c) {
        skipSpace();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!take(c)) {
            fail(std::string("expected '") + c + "'");
        }
    }

    JsonValue parseValue() {
        skipSpace();
        if (at_ == text_.size()) {
            fail("a value is missing");
        }
        JsonValue value;
        const char c = text_[at_];
        if (c == '{') {
            value.kind = JsonValue::Kind::Object;
            // The key is read before the colon and its value, so members keep the order of the
            // text; a repeated key is stored twice.
            parseList('}', [&] {
                std::string key = parseString();
                expect(':');
                value.members.push_back(JsonMember{std::move(key), parseValue()});
            });
        } else if (c == '[') {
            value.kind = JsonValue::Kind::Array;
            parseList(']', [&] { value.items.push_back(parseValue()); });
        } else if (c == '"') {
            value.kind = JsonValue::Kind::String;
            value.text = parseString();
        } else {
            parseWord(value);
        }
        return value;
    }

    // Items separated by commas up to close, a comma before close allowed.
    template <typename ParseItem>
    void parseList(char close, ParseItem parseItem) {
        // at_ stands on the opening bracket on entry. With "[1,]" the bracket is skipped, 1 is
        // parsed, the comma is taken and the loop's take(']') ends the list; with "[1 2]" no comma
        // or ']' follows the 1, so expect fails.
        ++at_;
        while (!take(close)) {
            parseItem();
            if (!take(',')) {
                expect(close);
                return;
            }
        }
    }

    void parseWord(JsonValue& value) {
        const std::size_t begin = at_;
        // Consumes the whole run of characters that true, false, null and numbers use, then
        // classifies the run. A Number is recognised by its first character alone, and its text is
        // kept as written.
        while (at_ < text_.size() &&
               std::string_view("+-.0123456789eEtruefalsn").find(text_[at_]) !=
                   std::string_view::npos) {
            ++at_;
        }
        value.text = std::string(text_.substr(begin, at_ - begin));
        if (value.text == "true" || value.text == "false") {
            value.kind = JsonValue::Kind::Boolean;
        } else if (value.text == "null") {
            value.kind = JsonValue::Kind::Null;
        } else if (!value.text.empty() &&
                   (value.text[0] == '-' || (value.text[0] >= '0' && value.text[0] <= '9'))) {
            value.kind = JsonValue::Kind::Number;
        } else {
            // Rewinds so the error names where the word began, not where the scan stopped.
            at_ = begin;
            fail("not a value");
        }
    }

    std::string parseString() {
        skipSpace();
        if (at_ == text_.size() || text_[at_] != '"') {
            fail("expected a string");
        }
        ++at_;
        std::string out;
        while (true) {
            if (at_ == text_.size()) {
                fail("a string does not end");
            }
            // Every byte other than a quote or backslash is copied raw, so UTF-8 in the source
            // passes through unchanged.
            const char c = text_[at_++];
            if (c == '"') {
                return out;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ == text_.size()) {
                fail("a string does not end");
            }
            const char escape = text_[at_++];
            // The two strings are parallel: an escape letter's index in simple picks its character
            // in meaning, so n at index 5 yields a newline.
            const std::string_view simple = "\"\\/bfnrt";
            const std::string_view meaning = "\"\\/\b\f\n\r\t";
            if (const std::size_t index = simple.find(escape); index != std::string_view::npos) {
                out += meaning[index];
            } else if (escape == 'u') {
                appendCodePoint(out);
            } else {
                fail("unknown escape");
            }
        }
    }

    char32_t hexUnit() {
        // Fewer than four bytes left is an error before substr runs; the digits are uppercased so
        // parseHex sees only one letter case.
        if (text_.size() - at_ < 4) {
            fail("a \\u escape is cut short");
        }
        std::string digits(text_.substr(at_, 4));
        for (char& digit : digits) {
            digit = static_cast<char>(std::toupper(static_cast<unsigned char>(digit)));
        }
        at_ += 4;
        return parseHex(digits, 4);
    }

    void appendCodePoint(std::string& out) {
        char32_t cp = hexUnit();
        if (utf::isLeadSurrogate(cp) && text_.substr(at_, 2) == "\\u") {
            at_ += 2;
            const char32_t trail = hexUnit();
            if (!utf::isTrailSurrogate(trail)) {
                fail("a surrogate pair is broken");
            }
            cp = utf::combineSurrogates(cp, trail);
        }
        if (utf::isSurrogate(cp)) {
            fail("an unpaired surrogate");
        }
        char bytes[4];
        out.append(bytes, utf::putUtf8(bytes, cp));
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

// Linear scan in member order, so with a repeated key the first one wins; a parsed non-object has
// no members and gets nullptr.
const JsonValue* JsonValue::find(std::string_view key) const {
    for (const auto& [name, value] : members) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

const JsonValue& JsonValue::at(std::string_view key) const {
    const JsonValue* value = kind == Kind::Object ? find(key) : nullptr;
    if (value == nullptr) {
        throw ToolError("JSON: no member \"" + std::string(key) + "\"");
    }
    return *value;
}

const std::string& JsonValue::string() const {
    if (kind != Kind::String) {
        throw ToolError("JSON: expected a string, found '" + text + "'");
    }
    return text;
}

JsonValue parseJson(std::string_view text) { return Parser(text).document(); }

JsonValue readJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw ToolError(path + ": cannot open");
    }
    std::ostringstream content;
    content << in.rdbuf();
    // Only a ToolError is rewrapped with the path; other exceptions pass through unchanged.
    try {
        return parseJson(content.str());
    } catch (const ToolError& error) {
        throw ToolError(path + ": " + error.what());
    }
}

}  // namespace quorrel::tools
