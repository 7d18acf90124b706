#include "editor/tokenizer.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "reference/known_commands.h"

namespace {

// What the first byte of a token decides. Only ASCII counts as letter or digit: the
// text is raw 8-bit, and the C library's ctype would vary with the locale and has
// undefined behaviour for negative chars.
enum StartKind : unsigned char { kEnd, kHash, kDollar, kOperator, kDigit, kLetter, kSingle };

// Which bytes may continue a token that has begun.
enum ContinueBits : unsigned char { kWordByte = 1, kNumberByte = 2 };

struct ByteTable {
    std::array<unsigned char, 256> start{};
    std::array<unsigned char, 256> more{};
};

constexpr ByteTable MakeByteTable() {
    ByteTable t;
    for (int c = 0; c < 256; ++c)
        t.start[c] = kSingle;
    t.start[0] = kEnd;
    t.start['#'] = kHash;
    t.start['$'] = kDollar;
    for (char c : std::string_view("()*+-/:<=>[]^"))
        t.start[static_cast<unsigned char>(c)] = kOperator;
    for (int c = '0'; c <= '9'; ++c) {
        t.start[c] = kDigit;
        t.more[c] = kWordByte | kNumberByte;
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        t.start[c] = kLetter;
        t.more[c] = kWordByte;
        t.start[c - 'a' + 'A'] = kLetter;
        t.more[c - 'a' + 'A'] = kWordByte;
    }
    t.more['_'] = kWordByte;
    t.more['.'] = kNumberByte;
    return t;
}

constexpr ByteTable kBytes = MakeByteTable();

inline const char* SkipWhile(const char* p, unsigned char bits) {
    while (kBytes.more[static_cast<unsigned char>(*p)] & bits)
        ++p;
    return p;
}

bool IsKeyword(const char* s, size_t n) {
    switch (n) {
        case 2:
            return (s[0] == 'i' && s[1] == 'f') || (s[0] == 'f' && s[1] == 'i') ||
                   (s[0] == 'o' && s[1] == 'r');
        case 3:
            return std::memcmp(s, "and", 3) == 0;
        case 4:
            return std::memcmp(s, "else", 4) == 0;
        default:
            return false;
    }
}

// The last identifier, kept whole however long it is: a command name longer than a
// fixed buffer must still reach the tip intact. Storage starts inline and grows only
// when a longer identifier than ever before arrives, so scanning stays free of
// allocation in practice. Plain globals with constant initialisers, so the buffer is
// usable even from other static initialisers.
char identifierInline[32] = {};
std::unique_ptr<char[]> identifierHeap;
char* identifierData = identifierInline;
size_t identifierCapacity = sizeof identifierInline;

void RememberIdentifier(const char* text, size_t n) {
    if (n >= identifierCapacity) {
        size_t capacity = identifierCapacity * 2;
        if (capacity <= n)
            capacity = n + 1;
        identifierHeap.reset(new char[capacity]);
        identifierData = identifierHeap.get();
        identifierCapacity = capacity;
    }
    std::memcpy(identifierData, text, n);
    identifierData[n] = '\0';
}

// Up to the next line feed or the end of the text; a CR before the LF is included.
inline const char* RestOfLine(const char* p) {
    return p + std::strcspn(p, "\n");
}

}  // namespace

bool NextScriptToken(const char*& cursor, int& tokenClass, int& length) {
    if (cursor == nullptr)
        return false;
    const char* p = cursor;
    const char* end;
    int cls;
    switch (kBytes.start[static_cast<unsigned char>(*p)]) {
        case kEnd:
            return false;
        case kHash:
            end = RestOfLine(p + 1);
            cls = Comment;
            break;
        case kDollar:
            end = SkipWhile(p + 1, kWordByte);
            cls = Variable;
            break;
        case kOperator:
            end = p + 1;
            cls = Operator;
            break;
        case kDigit:
            end = SkipWhile(p + 1, kNumberByte);
            cls = Number;
            break;
        case kLetter: {
            end = SkipWhile(p + 1, kWordByte);
            const size_t n = static_cast<size_t>(end - p);
            RememberIdentifier(p, n);
            if (IsKeyword(p, n)) {
                cls = Keyword;
            } else if (*end == '(') {
                cls = Function;
            } else if (IsKnownCommand(std::string_view(p, n))) {
                cls = Command;
            } else {
                cls = Identifier;
            }
            break;
        }
        default:
            end = p + 1;
            cls = Other;
            break;
    }
    tokenClass = cls;
    length = static_cast<int>(end - p);
    cursor = end;
    return true;
}

bool NextOutputToken(const char*& cursor, int& tokenClass, int& length) {
    if (cursor == nullptr || *cursor == '\0')
        return false;
    const char* end;
    if (*cursor == '!') {
        end = RestOfLine(cursor + 1);
        tokenClass = ErrorLine;
    } else {
        end = cursor + 1;
        tokenClass = Comment;
    }
    length = static_cast<int>(end - cursor);
    cursor = end;
    return true;
}

const char* LastIdentifier() {
    return identifierData;
}
