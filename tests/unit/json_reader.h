#pragma once

// JSON for test data (files of expected results, the tool's output), read by
// nlohmann-json into a plain tree the tests walk. Strings are UTF-8; \u escapes become
// UTF-8. Members keep the order of the text.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct JsonValue {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    double number = 0;
    std::string text;
    std::vector<JsonValue> items;
    std::vector<std::pair<std::string, JsonValue>> members;

    bool IsNull() const { return type == Type::Null; }
    // The member of that name, or null.
    const JsonValue* Find(std::string_view key) const {
        for (const auto& member : members) {
            if (member.first == key)
                return &member.second;
        }
        return nullptr;
    }
};

namespace json_detail {

inline JsonValue FromParsed(const nlohmann::ordered_json& parsed) {
    JsonValue value;
    switch (parsed.type()) {
        case nlohmann::ordered_json::value_t::boolean:
            value.type = JsonValue::Type::Bool;
            value.boolean = parsed.get<bool>();
            break;
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
        case nlohmann::ordered_json::value_t::number_float:
            value.type = JsonValue::Type::Number;
            value.number = parsed.get<double>();
            break;
        case nlohmann::ordered_json::value_t::string:
            value.type = JsonValue::Type::String;
            value.text = parsed.get<std::string>();
            break;
        case nlohmann::ordered_json::value_t::array:
            value.type = JsonValue::Type::Array;
            for (const auto& item : parsed)
                value.items.push_back(FromParsed(item));
            break;
        case nlohmann::ordered_json::value_t::object:
            value.type = JsonValue::Type::Object;
            for (const auto& member : parsed.items())
                value.members.emplace_back(member.key(), FromParsed(member.value()));
            break;
        default:
            break;
    }
    return value;
}

}  // namespace json_detail

// False for text that is not one complete JSON value; `errorAt` then tells the byte
// where the reader stopped.
inline bool ParseJson(std::string_view text, JsonValue& value, size_t* errorAt = nullptr) {
    value = JsonValue();
    try {
        value = json_detail::FromParsed(nlohmann::ordered_json::parse(text));
        return true;
    } catch (const nlohmann::ordered_json::parse_error& error) {
        if (errorAt)
            *errorAt = error.byte;
        return false;
    }
}
