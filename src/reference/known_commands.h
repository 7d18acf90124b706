#pragma once

#include <string>
#include <string_view>
#include <vector>

// The process-wide list of instrument command names that the tokenizer marks as
// commands. Filled once from the command reference; never emptied.
void AddKnownCommand(std::string_view name);

// Exact, case-sensitive match against the list.
bool IsKnownCommand(std::string_view name);

// How many names were added, duplicates included.
size_t KnownCommandCount();

// The distinct names that begin with `prefix` (all of them for an empty prefix), in
// byte order, the order a case-sensitive completion list needs.
std::vector<std::string> KnownCommandsStartingWith(std::string_view prefix);
