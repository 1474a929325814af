// The folder part of a full path, double-byte characters stepped over whole.
#include "ProgramFolder.h"

namespace linepick {

std::string FolderOfPath(std::string_view fullPath, const LeadBytePredicate& isLeadByte) {
    // Scanning forward keeps track of which bytes are second bytes of a double-byte character:
    // a 0x5C there is part of a character, not a backslash.
    std::size_t folderEnd = 0;
    for (std::size_t i = 0; i < fullPath.size(); ++i) {
        const auto byte = static_cast<unsigned char>(fullPath[i]);
        if (isLeadByte(byte) && i + 1 < fullPath.size()) {
            ++i;
        } else if (byte == '\\' || byte == ':') {
            folderEnd = i + 1;
        }
    }
    return std::string(fullPath.substr(0, folderEnd));
}

}  // namespace linepick
