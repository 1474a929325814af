// The folder part of the executable's full path, double-byte code pages included.
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace linepick {

// True when the byte opens a double-byte character in the system's ANSI code page.
using LeadBytePredicate = std::function<bool(unsigned char)>;

// The path up to and including its last backslash or colon that is not the second byte of a
// double-byte character; empty when there is none.
std::string FolderOfPath(std::string_view fullPath, const LeadBytePredicate& isLeadByte);

}  // namespace linepick
