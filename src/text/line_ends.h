#pragma once

#include <string>
#include <string_view>

// Every CR LF pair becomes LF; a lone CR stays.
std::string CrLfToLf(std::string_view text);
