// Taking a registry path such as HKEY_LOCAL_MACHINE\Software\X apart.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace linepick {

enum class RegistryRoot { ClassesRoot, CurrentUser, LocalMachine, CurrentConfig, DynData };

// Takes the first backslash-separated part off remaining into part (which is overwritten).
// With no backslash, or one as the very first byte, part takes all of remaining.
void SplitFirstPart(std::string& remaining, std::string& part);

// One of the five recognised root names, compared after upper-casing a..z; none otherwise.
std::optional<RegistryRoot> MatchRootName(std::string_view part);

}  // namespace linepick
