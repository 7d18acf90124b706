/*
 * Drops the first word, the program's name; an empty list stays empty.
 */
#include "platform/program_arguments.h"

std::vector<std::string> ArgumentsAfterName(int argc, char** argv) {
    std::vector<std::string> words = ProgramArguments(argc, argv);
    if (!words.empty())
        words.erase(words.begin());
    return words;
}
