// Environment expansion over the system's own lookup of one reference.
#include <vector>

#include "ExpandEnvRefs.h"
#include "SystemEnvLookup.h"
#include "TessaroShare.h"

std::string SystemEnvLookup(std::string_view reference) {
    const std::string source(reference);
    // 260 bytes hold nearly every value; a longer one is fetched again, whole.
    DWORD size = MAX_PATH;
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::vector<char> buffer(size);
        const DWORD needed = ::ExpandEnvironmentStringsA(source.c_str(), buffer.data(), size);
        if (needed == 0) break;
        if (needed <= size) return std::string(buffer.data());  // up to the first NUL
        size = needed + 1;
    }
    return source;
}

void ExpandEnvRefs(std::string& text) { linepick::ExpandEnvRefs(text, SystemEnvLookup); }
