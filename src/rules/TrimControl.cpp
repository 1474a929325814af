// Trimming of configuration values.
#include "TrimControl.h"

namespace linepick {

namespace {
bool IsSpaceOrControl(char c) { return static_cast<unsigned char>(c) <= 0x20; }
}  // namespace

std::string TrimControlBytes(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsSpaceOrControl(text[first])) ++first;
    while (last > first && IsSpaceOrControl(text[last - 1])) --last;
    return std::string(text.substr(first, last - first));
}

}  // namespace linepick
