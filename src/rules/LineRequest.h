// A switch asked for on the command line: "/LINE:n" runs line n's switch at start.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace linepick {

// The text after "/LINE:" of the first argument (not the program's path) that begins with it, the
// prefix in any letter case; nothing when no argument asks for a line. "/LINE:" alone gives "".
std::optional<std::string> RequestedLine(std::string_view commandLine);

// The index in the line list of the line numbered by text: decimal digits only (leading zeros
// allowed), 1 to lineCount. Nothing for anything else, so "No line ...!" can name what was asked.
std::optional<std::size_t> LineIndexOf(std::string_view text, std::size_t lineCount);

}  // namespace linepick
