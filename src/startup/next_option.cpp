/*
 * Takes argv apart one option letter per call and keeps its place in the OptionScan, so "-cd"
 * gives 'c' and then 'd'. An option's argument is the rest of its word or the word after it.
 */
#include "startup/next_option.h"

#include <cstdio>
#include <cstring>

int NextOption(OptionScan& scan, int argc, char* const argv[], const char* options) {
    int& optionIndex = scan.optionIndex;
    const char*& nextOptionChar = scan.nextOptionChar;
    const char*& optionArgument = scan.optionArgument;
    optionArgument = nullptr;
    // A new word is needed before the first call and once the letters of the last word are used
    // up.
    if (nextOptionChar == nullptr || *nextOptionChar == '\0') {
        if (optionIndex == 0)
            optionIndex = 1;  // the first word is the program's own path
        if (optionIndex >= argc)
            return -1;
        const char* word = argv[optionIndex];
        // A word without a leading '-', or "-" alone, ends the options and stays at optionIndex
        // for the caller.
        if (word[0] != '-' || word[1] == '\0')
            return -1;
        if (std::strcmp(word, "--") == 0) {
            ++optionIndex;
            return -1;
        }
        nextOptionChar = word + 1;
        // optionIndex already points past the option word here, so an argument in the next word is
        // argv[optionIndex].
        ++optionIndex;
    }
    const char c = *nextOptionChar++;
    const char* spec = std::strchr(options, c);
    // ':' must be refused by hand, because strchr would find it in the option string.
    if (c == ':' || spec == nullptr) {
        std::fprintf(stderr, "%s: unknown option -%c\n", argc > 0 ? argv[0] : "", c);
        return '?';
    }
    // "-l2" takes "2" from its own word, while "-l 2" takes the next word.
    if (spec[1] == ':') {
        if (*nextOptionChar != '\0') {
            optionArgument = nextOptionChar;
        } else if (optionIndex < argc) {
            // The argument is the next word; at the end of the list there is none.
            optionArgument = argv[optionIndex++];
        }
        nextOptionChar = nullptr;
    }
    return static_cast<signed char>(c);
}
