#pragma once

#include <optional>
#include <string>
#include <string_view>

// Every CR LF pair becomes LF; a lone CR stays.
std::string CrLfToLf(std::string_view text);

// The two ways a script's lines end.
enum class LineEnd { CrLf, Lf };

// How the script's first line ends: CR LF or LF, whichever comes first. Lone CRs are
// bytes like any other here (the instrument ends lines at LF), so a text without an LF
// has no line end to follow.
std::optional<LineEnd> FirstLineEnd(std::string_view text);
