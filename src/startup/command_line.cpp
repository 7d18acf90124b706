/*
 * Turns the command line into a CommandLineChoice by taking option letters one by one from
 * NextOption, with "l" taking a number, then keeps the first word after the options as the script.
 * UsageText is the text that "-h" prints.
 */
#include "startup/command_line.h"

#include <cstdlib>

#include "startup/next_option.h"

CommandLineChoice ScanCommandLine(int argc, char* const argv[]) {
    CommandLineChoice choice;
    OptionScan scan;
    int letter;
    // An unknown letter comes back as '?' and falls to the default case, so it is skipped.
    while ((letter = NextOption(scan, argc, argv, "cdhl:")) != -1) {
        switch (letter) {
            case 'c':
                choice.classicLook = true;
                break;
            case 'd':
                choice.debug = true;
                break;
            case 'h':
                choice.showUsage = true;
                // Returning here leaves `script` unset and the rest of the line unread.
                return choice;
            // A word that is not a number gives 0 from strtol, so "-l x" means the system
            // language.
            case 'l':
                // "-l" as the last word brings no number: that is no language choice.
                choice.language =
                    scan.optionArgument ? std::strtol(scan.optionArgument, nullptr, 10) : 0;
                break;
            default:
                break;
        }
    }
    // NextOption leaves optionIndex at the first unused word: "orvex -d -l 2 a.scp" stops at 4,
    // which is "a.scp".
    if (scan.optionIndex > 0 && scan.optionIndex < argc && argv[scan.optionIndex])
        choice.script = argv[scan.optionIndex];
    return choice;
}

std::string UsageText() {
    return "orvex -  varo script editor  (Orvex developers)\n"
           "usage orvex [options] [script.scp]\n"
           "Valid options are:\n"
           "-c      : use classic style\n"
           "-d      : show some debug informations\n"
           "-h      : print this\n"
           "-l      : language\n"
           "          0: system default, 1: english, 2: german\n";
}
