#include "editor/text_styler.h"

#include "editor/tokenizer.h"

namespace {

template <typename Scanner, typename OnToken>
void StyleWith(Scanner next, const char* text, std::string& styles, OnToken onToken) {
    styles.clear();
    const char* cursor = text;
    int tokenClass = 0;
    int length = 0;
    while (next(cursor, tokenClass, length)) {
        styles.append(static_cast<size_t>(length), static_cast<char>(tokenClass));
        onToken(tokenClass, static_cast<size_t>(cursor - text));
    }
}

}  // namespace

void StyleScriptText(const char* text, std::string& styles, const CommandSeen& onCommand) {
    StyleWith(NextScriptToken, text, styles, [&](int tokenClass, size_t end) {
        if (tokenClass == Command && onCommand)
            onCommand(end, LastIdentifier());
    });
}

void StyleOutputText(const char* text, std::string& styles) {
    StyleWith(NextOutputToken, text, styles, [](int, size_t) {});
}
