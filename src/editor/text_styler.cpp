#include "editor/text_styler.h"

#include "editor/tokenizer.h"

namespace {

template <typename Scanner, typename OnToken>
void StyleWith(Scanner next, std::string_view text, std::string& styles, OnToken onToken) {
    styles.clear();
    const char* cursor = text.data();
    int tokenClass = 0;
    int length = 0;
    for (;;) {
        while (next(cursor, tokenClass, length)) {
            styles.append(static_cast<size_t>(length), static_cast<char>(tokenClass));
            onToken(tokenClass, static_cast<size_t>(cursor - text.data()));
        }
        // The scanners stop at a NUL; one inside the text is styled on its own, or the
        // control would find the rest unstyled and ask again on every paint.
        if (styles.size() >= text.size())
            break;
        styles += static_cast<char>(Other);
        cursor = text.data() + styles.size();
    }
}

}  // namespace

void StyleScriptText(std::string_view text, std::string& styles, const CommandSeen& onCommand) {
    StyleWith(NextScriptToken, text, styles, [&](int tokenClass, size_t end) {
        if (tokenClass == Command && onCommand)
            onCommand(end, LastIdentifier());
    });
}

void StyleOutputText(std::string_view text, std::string& styles) {
    StyleWith(NextOutputToken, text, styles, [](int, size_t) {});
}
