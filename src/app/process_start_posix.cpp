/*
 * UseStartingConsole does nothing here, so the standard streams stay as the process received them.
 */
#include "app/process_start.h"

void UseStartingConsole() {}
