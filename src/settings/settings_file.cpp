#include "settings/settings_file.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "text/ascii_bytes.h"
#include "text/file_io.h"
#include "text/line_ends.h"

namespace {

constexpr std::string_view kSerialFunctor = "SERIAL";
constexpr std::string_view kPortAttribute = "port";

// Nesting no real file comes near; beyond it a clause counts as broken, so that a hostile file
// cannot run the recursive parser off the end of the stack.
constexpr int kMaxNesting = 100;

enum class Tok {
    Integer,
    Exponent,  // a lone "e"; a word too wherever no number is being read
    Word,
    String,
    Open,
    Close,
    Comma,
    OpenList,
    CloseList,
    Equals,
    Period,
    Error,
    End,
};

struct Token {
    Tok kind;
    std::string text;  // a word's name or a string's content with its escapes removed
};

// Always ends with an End token; an unterminated string or quoted word becomes an Error token
// that swallows the rest of the input.
std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    const size_t n = text.size();
    size_t i = 0;
    size_t integerEnd = std::string_view::npos;
    for (;;) {
        while (i < n) {
            if (text[i] == ' ' || text[i] == '\t' || text[i] == '\n') {
                ++i;
            } else if (text[i] == '/' && i + 1 < n && text[i + 1] == '*') {
                const size_t close = text.find("*/", i + 2);
                i = close == std::string_view::npos ? n : close + 2;
            } else {
                break;
            }
        }
        if (i >= n)
            break;

        const size_t start = i;
        const char c = text[i];
        if (IsAsciiDigit(c) || ((c == '+' || c == '-') && i + 1 < n && IsAsciiDigit(text[i + 1]))) {
            ++i;
            while (i < n && IsAsciiDigit(text[i]))
                ++i;
            tokens.push_back({Tok::Integer, std::string(text.substr(start, i - start))});
            integerEnd = i;
            continue;
        }
        if (IsAsciiLetter(c) || c == '_') {
            // "2e5" is a number as well as "2 e 5" and "2e+5": split the exponent off the digits.
            if (c == 'e' && start == integerEnd && i + 1 < n && IsAsciiDigit(text[i + 1])) {
                ++i;
                tokens.push_back({Tok::Exponent, "e"});
                continue;
            }
            while (i < n && IsNameByte(text[i]))
                ++i;
            std::string word(text.substr(start, i - start));
            tokens.push_back({word == "e" ? Tok::Exponent : Tok::Word, std::move(word)});
            continue;
        }
        if (c == '\'') {
            const size_t close = text.find('\'', i + 1);
            if (close == std::string_view::npos) {
                tokens.push_back({Tok::Error, {}});
                break;
            }
            tokens.push_back({Tok::Word, std::string(text.substr(i + 1, close - i - 1))});
            i = close + 1;
            continue;
        }
        if (c == '"') {
            std::string content;
            bool closed = false;
            for (++i; i < n; ++i) {
                if (text[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                // A backslash before anything but a quote or a backslash stands for itself.
                if (text[i] == '\\' && i + 1 < n && (text[i + 1] == '"' || text[i + 1] == '\\'))
                    ++i;
                content += text[i];
            }
            if (!closed) {
                tokens.push_back({Tok::Error, {}});
                break;
            }
            tokens.push_back({Tok::String, std::move(content)});
            continue;
        }
        Tok kind = Tok::Error;
        switch (c) {
            case '(':
                kind = Tok::Open;
                break;
            case ')':
                kind = Tok::Close;
                break;
            case ',':
                kind = Tok::Comma;
                break;
            case '[':
                kind = Tok::OpenList;
                break;
            case ']':
                kind = Tok::CloseList;
                break;
            case '=':
                kind = Tok::Equals;
                break;
            case '.':
                kind = Tok::Period;
                break;
            default:
                break;
        }
        tokens.push_back({kind, {}});
        ++i;
    }
    tokens.push_back({Tok::End, {}});
    return tokens;
}

bool IsWordToken(Tok kind) {
    return kind == Tok::Word || kind == Tok::Exponent;
}

// A clause in memory. `name(a, b)` and `[name, a, b]` are the same list; its functor is its first
// element when that is a word.
struct Expr {
    enum class Kind { Word, String, Number, List, Attribute };
    Kind kind = Kind::Word;
    std::string text;         // a word, a string's content, an attribute's name
    std::vector<Expr> items;  // a list's elements; an attribute's value alone
};

class Parser {
  public:
    explicit Parser(const std::vector<Token>& tokens) : tokens(tokens) {}

    bool AtEnd() const { return Peek().kind == Tok::End; }

    // One clause. On a syntax error the tokens up to and including the next period are
    // dropped and false comes back; either way at least one token is consumed.
    bool Clause(Expr& out) {
        bool ok;
        if (IsWordToken(Peek().kind) && Peek(1).kind != Tok::Open) {
            out = Expr{Expr::Kind::Word, Peek().text, {}};
            ++pos;
            ok = true;
        } else {
            ok = Compound(out, 0);
        }
        if (ok && Accept(Tok::Period))
            return true;
        SkipPastPeriod();
        return false;
    }

  private:
    const Token& Peek(size_t ahead = 0) const {
        return tokens[std::min(pos + ahead, tokens.size() - 1)];
    }

    bool Accept(Tok kind) {
        if (Peek().kind != kind)
            return false;
        ++pos;
        return true;
    }

    void SkipPastPeriod() {
        while (!AtEnd()) {
            if (tokens[pos++].kind == Tok::Period)
                return;
        }
    }

    // name(arguments) or [arguments]
    bool Compound(Expr& out, int depth) {
        if (depth >= kMaxNesting)
            return false;
        out = Expr{Expr::Kind::List, {}, {}};
        if (IsWordToken(Peek().kind) && Peek(1).kind == Tok::Open) {
            out.items.push_back(Expr{Expr::Kind::Word, Peek().text, {}});
            pos += 2;
            return Arguments(Tok::Close, out, depth + 1);
        }
        if (Accept(Tok::OpenList))
            return Arguments(Tok::CloseList, out, depth + 1);
        return false;
    }

    bool Arguments(Tok closer, Expr& list, int depth) {
        if (Accept(closer))
            return true;
        do {
            Expr argument;
            if (!Argument(argument, depth))
                return false;
            list.items.push_back(std::move(argument));
        } while (Accept(Tok::Comma));
        return Accept(closer);
    }

    bool Argument(Expr& out, int depth) {
        if (IsWordToken(Peek().kind) && Peek(1).kind == Tok::Equals) {
            out = Expr{Expr::Kind::Attribute, Peek().text, {}};
            pos += 2;
            Expr value;
            if (!Value(value, depth))
                return false;
            out.items.push_back(std::move(value));
            return true;
        }
        return Value(out, depth);
    }

    bool Value(Expr& out, int depth) {
        const Token& token = Peek();
        if (IsWordToken(token.kind)) {
            if (Peek(1).kind == Tok::Open)
                return Compound(out, depth);
            out = Expr{Expr::Kind::Word, token.text, {}};
            ++pos;
            return true;
        }
        switch (token.kind) {
            case Tok::String:
                out = Expr{Expr::Kind::String, token.text, {}};
                ++pos;
                return true;
            case Tok::Integer:
                // Integer, then optionally "." integer, then optionally e integer. Only the kind
                // matters here: numbers are never taken as a port.
                ++pos;
                if (Peek().kind == Tok::Period && Peek(1).kind == Tok::Integer)
                    pos += 2;
                if (Peek().kind == Tok::Exponent && Peek(1).kind == Tok::Integer)
                    pos += 2;
                out = Expr{Expr::Kind::Number, {}, {}};
                return true;
            case Tok::OpenList:
                return Compound(out, depth);
            default:
                return false;
        }
    }

    const std::vector<Token>& tokens;
    size_t pos = 0;
};

bool IsSerialClause(const Expr& clause) {
    return clause.kind == Expr::Kind::List && !clause.items.empty() &&
           clause.items[0].kind == Expr::Kind::Word && clause.items[0].text == kSerialFunctor;
}

}  // namespace

std::optional<std::string> FormatClauseWord(std::string_view word) {
    if (word.find('\'') != std::string_view::npos)
        return std::nullopt;
    // Besides what must be quoted to read back as one word, an upper-case initial is quoted by
    // custom, and so is a digit, which the reader would take for the start of a number.
    bool quote = word.empty() || (word[0] >= 'A' && word[0] <= 'Z') || IsAsciiDigit(word[0]);
    for (char c : word) {
        if (!IsNameByte(c))
            quote = true;
    }
    if (!quote)
        return std::string(word);
    std::string out;
    out.reserve(word.size() + 2);
    out += '\'';
    out += word;
    out += '\'';
    return out;
}

std::string FormatClauseString(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string FormatSettingsFile(const ProgramSettings& settings) {
    // Both names are fixed and free of single quotes, so they always have a written form.
    return FormatClauseWord(kSerialFunctor).value_or(std::string()) + "(" +
           FormatClauseWord(kPortAttribute).value_or(std::string()) + " = " +
           FormatClauseString(settings.port) + ").\n\n";
}

std::optional<std::string> ParsePortSetting(std::string_view text) {
    // The file is text: a CR LF line end reads as LF wherever it stands, strings included.
    const std::string normalized = CrLfToLf(text);
    const std::vector<Token> tokens = Tokenize(normalized);
    Parser parser(tokens);
    while (!parser.AtEnd()) {
        Expr clause;
        if (!parser.Clause(clause) || !IsSerialClause(clause))
            continue;
        // Only the first SERIAL clause and its first port attribute count, whatever follows.
        for (size_t i = 1; i < clause.items.size(); ++i) {
            const Expr& item = clause.items[i];
            if (item.kind != Expr::Kind::Attribute || item.text != kPortAttribute)
                continue;
            const Expr& value = item.items[0];
            if (value.kind == Expr::Kind::Word || value.kind == Expr::Kind::String) {
                return value.text;
            }
            return std::nullopt;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

int ReadSettingsFile(ProgramSettings& settings, const std::string& path) {
    // A read that broke off may have cut a clause short; better no port than a wrong one.
    // A settings file holds one short clause: anything near this size is no settings file.
    const size_t kMaxSettingsBytes = 1 << 20;
    std::string text, error;
    if (!ReadWholeFile(path, text, error, kMaxSettingsBytes))
        return 1;
    if (std::optional<std::string> port = ParsePortSetting(text))
        settings.port = std::move(*port);
    return 0;
}

int WriteSettingsFile(const ProgramSettings& settings, const std::string& path) {
    // The new text replaces the old in one step: a failed write leaves the old file whole.
    std::string error;
    return ReplaceFileContents(path, FormatSettingsFile(settings), error) ? 0 : 1;
}
