#pragma once

#include <vector>

// The texts of the toolkit's help window, in the order the window uses them, marked
// so that the program's catalog carries their translations.
const std::vector<const char*>& HelpWindowTexts();
