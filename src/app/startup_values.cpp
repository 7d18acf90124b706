/*
 * Holds the start-up values; the defaults are no debugging and the gradient tool bar.
 */
#include "app/startup_values.h"

bool debugEnabled = false;
int gradientLook = 1;
wxString databasePath;
wxString helpBookPath;
