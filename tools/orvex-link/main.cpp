// orvex-link: the instrument link from the command line, for scripts, build jobs and
// test rigs that update the stored scripts of many instruments.

#include <string>
#include <vector>

#include "cli/link_cli.h"
#include "platform/program_arguments.h"

int main(int argc, char** argv) {
    return RunLinkCli(ArgumentsAfterName(argc, argv));
}
