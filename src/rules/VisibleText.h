// A value made readable in a status text: characters that print nothing are written out.
#pragma once
#include <string>
#include <string_view>

namespace linepick {

// utf8 with each ASCII control character (and DEL) as '?', and each character that prints as nothing or as a
// plain blank (no-break and ideographic spaces, zero-width characters, direction marks, C1 controls, the
// byte-order mark, fillers) as "<U+XXXX>", so that a value refused for such a character shows why. Other text,
// bytes that are no UTF-8 included, stays as it is.
std::string VisibleText(std::string_view utf8);

}  // namespace linepick
