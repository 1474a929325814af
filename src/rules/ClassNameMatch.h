// Comparison of window class names, ignoring the case of ASCII letters only.
#pragma once

namespace linepick {

// Byte by byte to the terminating zero, 'a'..'z' taken as 'A'..'Z'.
bool SameClassName(const char* left, const char* right);

}  // namespace linepick
