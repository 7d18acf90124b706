#pragma once

#include <string_view>

// The process-wide list of instrument command names that the tokenizer marks as
// commands. Filled once from the command reference; never emptied.
void AddKnownCommand(std::string_view name);

// Exact, case-sensitive match against the list.
bool IsKnownCommand(std::string_view name);

// How many names were added, duplicates included.
size_t KnownCommandCount();
