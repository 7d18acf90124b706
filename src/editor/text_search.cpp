#include "editor/text_search.h"

namespace {

bool IsWordByte(unsigned char c) {
    // Bytes of UTF-8 sequences count as letters: the code page's accented letters
    // belong to words just as ASCII ones do.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c >= 0x80;
}

// A word boundary lies between two bytes when they are not both part of a word.
bool IsBoundary(std::string_view text, size_t pos) {
    if (pos == 0 || pos >= text.size())
        return true;
    return !IsWordByte(static_cast<unsigned char>(text[pos - 1])) ||
           !IsWordByte(static_cast<unsigned char>(text[pos]));
}

// Lower case for ASCII and for the capitals the scripts' code page holds. Every
// folding keeps the byte length, so positions in the folded text are positions in
// the original.
std::string Fold(std::string_view text) {
    std::string folded(text);
    const size_t n = folded.size();
    for (size_t i = 0; i < n; ++i) {
        auto& c = reinterpret_cast<unsigned char&>(folded[i]);
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<unsigned char>(c + 0x20);
            continue;
        }
        if (i + 1 >= n)
            break;
        auto& next = reinterpret_cast<unsigned char&>(folded[i + 1]);
        if (c == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {
            next = static_cast<unsigned char>(next + 0x20);  // À..Þ without ×
            ++i;
        } else if (c == 0xC5 && (next == 0xA0 || next == 0x92 || next == 0xBD)) {
            next = static_cast<unsigned char>(next + 1);  // Š, Œ, Ž
            ++i;
        } else if (c == 0xC5 && next == 0xB8) {
            c = 0xC3;  // Ÿ becomes ÿ, which has another lead byte
            next = 0xBF;
            ++i;
        }
    }
    return folded;
}

// The text and the pattern as they are compared: folded when case does not matter.
struct Haystack {
    Haystack(std::string_view text, std::string_view pattern, bool matchCase) {
        if (matchCase) {
            this->text = text;
            this->pattern = pattern;
        } else {
            foldedText = Fold(text);
            foldedPattern = Fold(pattern);
            this->text = foldedText;
            this->pattern = foldedPattern;
        }
    }
    bool Accepts(size_t start, bool wholeWord) const {
        return !wholeWord || (IsBoundary(text, start) && IsBoundary(text, start + pattern.size()));
    }
    // The first acceptable match starting at or after `from`.
    size_t Next(size_t from, bool wholeWord) const {
        for (size_t at = text.find(pattern, from); at != std::string_view::npos;
             at = text.find(pattern, at + 1)) {
            if (Accepts(at, wholeWord))
                return at;
        }
        return std::string_view::npos;
    }
    // The last acceptable match starting at or before `last`.
    size_t Previous(size_t last, bool wholeWord) const {
        for (size_t at = text.rfind(pattern, last); at != std::string_view::npos;
             at = at == 0 ? std::string_view::npos : text.rfind(pattern, at - 1)) {
            if (Accepts(at, wholeWord))
                return at;
        }
        return std::string_view::npos;
    }

    std::string foldedText, foldedPattern;
    std::string_view text, pattern;
};

}  // namespace

std::optional<SearchHit> FindInText(std::string_view text, std::string_view pattern, size_t from,
                                    const SearchOptions& options) {
    if (pattern.empty() || pattern.size() > text.size())
        return std::nullopt;
    from = std::min(from, text.size());
    const Haystack hay(text, pattern, options.matchCase);
    const size_t len = pattern.size();
    size_t at = std::string_view::npos;
    bool wrapped = false;
    if (options.forward) {
        at = hay.Next(from, options.wholeWord);
        if (at == std::string_view::npos) {
            at = hay.Next(0, options.wholeWord);
            wrapped = true;
        }
    } else {
        if (from >= len)
            at = hay.Previous(from - len, options.wholeWord);
        if (at == std::string_view::npos) {
            at = hay.Previous(std::string_view::npos, options.wholeWord);
            wrapped = true;
        }
    }
    if (at == std::string_view::npos)
        return std::nullopt;
    return SearchHit{at, at + len, wrapped};
}

std::vector<size_t> FindAllInText(std::string_view text, std::string_view pattern,
                                  const SearchOptions& options) {
    std::vector<size_t> starts;
    if (pattern.empty())
        return starts;
    const Haystack hay(text, pattern, options.matchCase);
    for (size_t at = hay.Next(0, options.wholeWord); at != std::string_view::npos;
         at = hay.Next(at + pattern.size(), options.wholeWord))
        starts.push_back(at);
    return starts;
}

std::string ReplaceMatches(std::string_view text, const std::vector<size_t>& starts, size_t length,
                           std::string_view replacement) {
    std::string result;
    result.reserve(text.size() + starts.size() * replacement.size());
    size_t copied = 0;
    for (size_t at : starts) {
        result.append(text.substr(copied, at - copied));
        result.append(replacement);
        copied = at + length;
    }
    result.append(text.substr(copied));
    return result;
}

ReplaceResult ReplaceAllInText(std::string_view text, std::string_view pattern,
                               std::string_view replacement, const SearchOptions& options) {
    const std::vector<size_t> starts = FindAllInText(text, pattern, options);
    return {ReplaceMatches(text, starts, pattern.size(), replacement), starts.size()};
}

bool IsMatchAt(std::string_view text, std::string_view pattern, size_t start, size_t end,
               const SearchOptions& options) {
    if (pattern.empty() || end < start || end > text.size() || end - start != pattern.size())
        return false;
    // Only the selection and the byte on each side of it matter.
    const size_t first = start > 0 ? start - 1 : 0;
    const Haystack hay(text.substr(first, end + 1 - first), pattern, options.matchCase);
    return hay.text.compare(start - first, hay.pattern.size(), hay.pattern) == 0 &&
           hay.Accepts(start - first, options.wholeWord);
}
