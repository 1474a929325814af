// Taking a registry path such as HKEY_LOCAL_MACHINE\Software\X apart.
#include "RegistryPath.h"

#include <array>
#include <utility>

#include "AsciiCase.h"

namespace linepick {

void SplitFirstPart(std::string& remaining, std::string& part) {
    const std::size_t backslash = remaining.find('\\');
    if (backslash == std::string::npos || backslash == 0) {
        // A leading backslash stays with the part: the caller opens such a part from the root.
        part = std::move(remaining);
        remaining.clear();
        return;
    }
    part.assign(remaining, 0, backslash);
    remaining.erase(0, backslash + 1);
}

std::optional<RegistryRoot> MatchRootName(std::string_view part) {
    static constexpr std::array<std::pair<std::string_view, RegistryRoot>, 5> roots{{
        {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
        {"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
        {"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
        {"HKEY_CURRENT_CONFIG", RegistryRoot::CurrentConfig},
        {"HKEY_DYN_DATA", RegistryRoot::DynData},
    }};
    const std::string upper = AsciiUpper(part);
    for (const auto& [name, root] : roots) {
        if (upper == name) return root;
    }
    return std::nullopt;
}

}  // namespace linepick
