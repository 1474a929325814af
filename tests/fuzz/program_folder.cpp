// Fuzzing the folder part of the executable's path, with and without a double-byte code page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "ProgramFolder.h"

using namespace linepick;
using namespace linepick::fuzz;

namespace {

bool NoLeadBytes(unsigned char) { return false; }
bool GbkLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }  // code pages 936 and 950 alike

// Reads the path character by character from its start, so a trail byte is never taken for a separator.
std::string ReferenceFolder(std::string_view path, bool (*isLeadByte)(unsigned char)) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(path[i]);
        if (isLeadByte(b) && i + 1 < path.size()) {
            ++i;
        } else if (b == '\\' || b == ':') {
            end = i + 1;
        }
    }
    return std::string(path.substr(0, end));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The system gives the path as a zero-terminated text of at most 260 characters.
    std::string_view path(reinterpret_cast<const char*>(data), size);
    path = path.substr(0, path.find('\0')).substr(0, 260);

    for (bool (*isLeadByte)(unsigned char) : {NoLeadBytes, GbkLeadByte}) {
        const std::string folder = FolderOfPath(path, isLeadByte);
        Require(path.starts_with(folder), "the folder is the start of the path", path);
        Require(folder.empty() || folder.back() == '\\' || folder.back() == ':', "the folder ends at its separator",
                path);
        Require(folder == ReferenceFolder(path, isLeadByte),
                "the last separator that is not the second byte of a double-byte character closes the folder", path);
    }
    return 0;
}
