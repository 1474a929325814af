// The system's ANSI upper-casing on a copy.
#include <windows.h>

#include "SystemAnsiUpper.h"

namespace linepick {

std::string SystemAnsiUpper(std::string_view text) {
    std::string upper(text);
    if (!upper.empty()) ::CharUpperBuffA(upper.data(), static_cast<DWORD>(upper.size()));
    return upper;
}

}  // namespace linepick
