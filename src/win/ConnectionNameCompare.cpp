// Connection names compared as Windows compares them.
#include "ConnectionNameCompare.h"

#include <windows.h>

#include <string>

#include "WideText.h"

namespace linepick {

bool SameConnectionName(std::string_view configured, std::string_view adapter) {
    const std::wstring left = Utf8ToWide(configured);
    const std::wstring right = Utf8ToWide(adapter);
    if (left.size() != right.size()) return false;
    // The empty name is not told apart by the system's compare; equal lengths of zero are equal.
    if (left.empty()) return true;
    return ::CompareStringOrdinal(left.data(), static_cast<int>(left.size()), right.data(),
                                  static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace linepick
