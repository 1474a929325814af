// Comparison of window class names.
#include "ClassNameMatch.h"

namespace linepick {

namespace {
char AsciiUpperByte(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool SameClassName(const char* left, const char* right) {
    for (;; ++left, ++right) {
        if (AsciiUpperByte(*left) != AsciiUpperByte(*right)) return false;
        if (*left == '\0') return true;
    }
}

}  // namespace linepick
