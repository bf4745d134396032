// A small reader of JSON for the build's own source files (OpenCC's configurations and test
// cases): objects, arrays, strings, numbers, true, false and null. It is lenient where those files
// are: a comma may stand before a closing bracket or brace.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorrel::tools {

struct JsonMember;

struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };

    Kind kind = Kind::Null;
    std::string text;  // a string's characters (UTF-8), a number as written, "true" or "false"
    std::vector<JsonValue> items;     // an array's
    std::vector<JsonMember> members;  // an object's, in order

    // The member named key; throws ToolError when this is no object or has no such member.
    const JsonValue& at(std::string_view key) const;
    // The member named key, or nullptr.
    const JsonValue* find(std::string_view key) const;
    // The string; throws ToolError when this is no string.
    const std::string& string() const;
};

struct JsonMember {
    std::string name;
    JsonValue value;
};

// Throws ToolError, naming the byte offset, on text that is not JSON.
JsonValue parseJson(std::string_view text);

JsonValue readJsonFile(const std::string& path);

}  // namespace quorrel::tools
