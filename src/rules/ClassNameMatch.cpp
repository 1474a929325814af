// Comparison of window class names.
#include "ClassNameMatch.h"

#include "AsciiCase.h"

namespace linepick {

bool SameClassName(const char* left, const char* right) {
    for (;; ++left, ++right) {
        if (AsciiUpperByte(*left) != AsciiUpperByte(*right)) return false;
        if (*left == '\0') return true;
    }
}

}  // namespace linepick
