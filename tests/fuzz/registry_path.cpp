// Fuzzing the taking apart of registry paths: SplitFirstPart and the root names.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzInput.h"
#include "RegistryPath.h"

using namespace linepick;
using namespace linepick::fuzz;

namespace {

// The root names as the registry documents them, written here in lower case and matched by lowering
// A..Z only: a table of its own, so a misspelt or missing name in the program's table shows here.
constexpr std::pair<std::string_view, RegistryRoot> DocumentedRoots[] = {
    {"hkey_local_machine", RegistryRoot::LocalMachine}, {"hkey_current_user", RegistryRoot::CurrentUser},
    {"hkey_classes_root", RegistryRoot::ClassesRoot},   {"hkey_current_config", RegistryRoot::CurrentConfig},
    {"hkey_dyn_data", RegistryRoot::DynData},
};

std::optional<RegistryRoot> ReferenceRoot(std::string_view part) {
    std::string lower(part);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    for (const auto& [name, root] : DocumentedRoots)
        if (lower == name) return root;
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path(reinterpret_cast<const char*>(data), size);
    for (const auto& [name, root] : DocumentedRoots)
        Require(MatchRootName(name) == root, "every root name is known", name);

    // Take the whole path apart, part by part, as the registry reader does.
    std::string remaining = path;
    std::string part = "left over from before";
    std::size_t steps = 0;
    while (!remaining.empty()) {
        const std::string before = remaining;
        SplitFirstPart(remaining, part);
        ++steps;
        Require(steps <= path.size(), "every split takes at least one byte off", path);

        const std::size_t backslash = before.find('\\');
        if (backslash == std::string::npos || backslash == 0) {
            Require(part == before && remaining.empty(), "without a separating backslash the part is the whole rest",
                    before);
        } else {
            Require(part.find('\\') == std::string::npos, "a part before a backslash holds no backslash", before);
            Require(!part.empty(), "a part before a backslash is not empty", before);
            Require(part + '\\' + remaining == before, "part, backslash and rest give the text back", before);
        }
        Require(MatchRootName(part) == ReferenceRoot(part), "root names match after upper-casing a..z only", part);
    }
    Require(MatchRootName(path) == ReferenceRoot(path), "root names match after upper-casing a..z only", path);

    // An empty rest gives an empty part, whatever the part held.
    std::string empty;
    part = "stale";
    SplitFirstPart(empty, part);
    Require(part.empty() && empty.empty(), "the part is overwritten, never appended to");
    return 0;
}
