#pragma once

// A small JSON reader for test data: enough for files of expected results. Strings
// keep their bytes as they stand (the files are UTF-8); \u escapes become UTF-8.

#include <cstdlib>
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

class Reader {
  public:
    explicit Reader(std::string_view text) : text(text) {}

    bool Document(JsonValue& value) {
        if (!Value(value, 0))
            return false;
        Blanks();
        return at == text.size();
    }

    size_t Position() const { return at; }

  private:
    void Blanks() {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) {
            ++at;
        }
    }

    bool Literal(std::string_view word) {
        if (text.substr(at, word.size()) != word)
            return false;
        at += word.size();
        return true;
    }

    bool Value(JsonValue& value, int depth) {
        if (depth > 200)
            return false;
        Blanks();
        if (at >= text.size())
            return false;
        const char c = text[at];
        if (c == 'n')
            return Literal("null");
        if (c == 't' || c == 'f') {
            value.type = JsonValue::Type::Bool;
            value.boolean = c == 't';
            return Literal(c == 't' ? "true" : "false");
        }
        if (c == '"') {
            value.type = JsonValue::Type::String;
            return String(value.text);
        }
        if (c == '[')
            return Array(value, depth);
        if (c == '{')
            return Object(value, depth);
        return Number(value);
    }

    bool Number(JsonValue& value) {
        const std::string digits(text.substr(at, 64));
        char* end = nullptr;
        value.number = std::strtod(digits.c_str(), &end);
        if (end == digits.c_str())
            return false;
        value.type = JsonValue::Type::Number;
        at += static_cast<size_t>(end - digits.c_str());
        return true;
    }

    bool Hex4(unsigned& code) {
        if (at + 4 > text.size())
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text[at++];
            code <<= 4;
            if (h >= '0' && h <= '9') {
                code |= unsigned(h - '0');
            } else if (h >= 'a' && h <= 'f') {
                code |= unsigned(h - 'a' + 10);
            } else if (h >= 'A' && h <= 'F') {
                code |= unsigned(h - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    bool String(std::string& out) {
        ++at;  // opening quote
        while (at < text.size()) {
            const char c = text[at++];
            if (c == '"')
                return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at >= text.size())
                return false;
            const char e = text[at++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    unsigned code = 0;
                    if (!Hex4(code))
                        return false;
                    if (code >= 0xD800 && code < 0xDC00 && text.substr(at, 2) == "\\u") {
                        at += 2;
                        unsigned low = 0;
                        if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                            return false;
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }

    bool Array(JsonValue& value, int depth) {
        value.type = JsonValue::Type::Array;
        ++at;
        Blanks();
        if (at < text.size() && text[at] == ']') {
            ++at;
            return true;
        }
        for (;;) {
            value.items.emplace_back();
            if (!Value(value.items.back(), depth + 1))
                return false;
            Blanks();
            if (at >= text.size())
                return false;
            if (text[at] == ']') {
                ++at;
                return true;
            }
            if (text[at++] != ',')
                return false;
        }
    }

    bool Object(JsonValue& value, int depth) {
        value.type = JsonValue::Type::Object;
        ++at;
        Blanks();
        if (at < text.size() && text[at] == '}') {
            ++at;
            return true;
        }
        for (;;) {
            Blanks();
            if (at >= text.size() || text[at] != '"')
                return false;
            std::string key;
            if (!String(key))
                return false;
            Blanks();
            if (at >= text.size() || text[at++] != ':')
                return false;
            value.members.emplace_back(std::move(key), JsonValue());
            if (!Value(value.members.back().second, depth + 1))
                return false;
            Blanks();
            if (at >= text.size())
                return false;
            if (text[at] == '}') {
                ++at;
                return true;
            }
            if (text[at++] != ',')
                return false;
        }
    }

    std::string_view text;
    size_t at = 0;
};

}  // namespace json_detail

// False for text that is not one complete JSON value; `errorAt` then tells where the
// reader stopped.
inline bool ParseJson(std::string_view text, JsonValue& value, size_t* errorAt = nullptr) {
    value = JsonValue();
    json_detail::Reader reader(text);
    const bool ok = reader.Document(value);
    if (!ok && errorAt)
        *errorAt = reader.Position();
    return ok;
}
