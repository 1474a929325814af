// The text a network shell command printed: what of it is kept, and the line that says why it failed.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace linepick {

// Appends more to kept, then drops the oldest bytes beyond limit. A cut line goes whole where a line is left after
// it; else the tail is kept from its first byte below 0x40, which in the system's code pages is a character of its
// own, never half of a double-byte one (only where the tail has no such byte may its first character be cut).
void AppendKeepingEnd(std::string& kept, std::string_view more, std::size_t limit);

// The last line of output that holds more than blanks and control characters, without them at its ends; empty
// when there is none. Lines end with CR LF, LF or CR.
std::string LastMeaningfulLine(std::string_view output);

}  // namespace linepick
