// The DLL names a Windows program file imports, read from the file itself.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace linepick::test {

// Every DLL named in the file's import and delay-load import directories, as written there;
// no value when the file cannot be read or is no PE image.
std::optional<std::vector<std::string>> ImportedDllNames(const std::string& path);

}  // namespace linepick::test
