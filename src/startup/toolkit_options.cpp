#include "startup/toolkit_options.h"

#include <cstring>

namespace {

struct ToolkitOption {
    const char* name;
    bool takesValue;
};

// The options the toolkit's start-up takes for itself.
const ToolkitOption kToolkitOptions[] = {
    {"--display", true},      {"--screen", true},
    {"--class", true},        {"--name", true},
    {"--gdk-debug", true},    {"--gdk-no-debug", true},
    {"--gtk-module", true},   {"--gtk-debug", true},
    {"--gtk-no-debug", true}, {"--g-fatal-warnings", false},
    {"--sync", false},
};

// The number of words the toolkit option at `word` takes (0: not one of them).
int ToolkitWords(const char* word, const char* next) {
    for (const ToolkitOption& option : kToolkitOptions) {
        const size_t length = std::strlen(option.name);
        if (std::strncmp(word, option.name, length) != 0)
            continue;
        if (word[length] == '\0')
            return option.takesValue && next ? 2 : 1;
        if (word[length] == '=' && option.takesValue)
            return 1;
    }
    return 0;
}

}  // namespace

std::vector<char*> WithoutToolkitOptions(int argc, char* argv[]) {
    std::vector<char*> words;
    for (int i = 0; i < argc; ++i) {
        if (i > 0 && std::strcmp(argv[i], "--") == 0) {
            // Nothing after "--" belongs to the toolkit.
            words.insert(words.end(), argv + i, argv + argc);
            break;
        }
        const int taken = i > 0 ? ToolkitWords(argv[i], i + 1 < argc ? argv[i + 1] : nullptr) : 0;
        if (taken == 0)
            words.push_back(argv[i]);
        else
            i += taken - 1;
    }
    return words;
}
