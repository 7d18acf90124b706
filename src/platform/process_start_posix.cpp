/*
 * Leaves the standard streams as they are; POSIX needs no borrowed console.
 */
#include "platform/process_start.h"

void UseStartingConsole() {}
