// The text a network shell command printed: what of it is kept, and the line that says why it failed.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace linepick {

// Appends more to kept, then drops the oldest bytes beyond limit; a cut line goes whole, so no character is split
// (a line break is never part of another character in the system's code pages).
void AppendKeepingEnd(std::string& kept, std::string_view more, std::size_t limit);

// The last line of output that holds more than blanks and control characters, without them at its ends; empty
// when there is none. Lines end with CR LF, LF or CR.
std::string LastMeaningfulLine(std::string_view output);

}  // namespace linepick
