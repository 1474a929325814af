// Expansion of %NAME% environment references in a command line, over a lookup of one name.
#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace linepick {

// Given a reference written "%NAME%", gives the variable's value, or the reference unchanged
// when the name is not defined. Names are matched without regard to letter case.
using EnvLookup = std::function<std::string(std::string_view reference)>;

// The value of one variable, its name without percent signs; nothing when it is not defined.
using VariableValue = std::function<std::optional<std::string>(std::string_view name)>;
// References looked up through value: the one way from a variable's value to a reference's expansion.
EnvLookup VariableLookup(VariableValue value);

// Expansion that feeds on itself (a variable whose value refers back to it) stops here and
// leaves the rest of the text as it stands: after MaxExpandedReferences lookups, or at the first
// value that would make the text longer than MaxExpandedLength (that reference stays as written).
// A value is otherwise inserted whole, however long.
inline constexpr std::size_t MaxExpandedReferences = 256;
inline constexpr std::size_t MaxExpandedLength = 32767;  // the longest command line Windows accepts

// Replaces text, in place, by its expansion (remembered-position rule: an unexpanded reference
// ends the expansion there).
void ExpandEnvRefs(std::string& text, const EnvLookup& lookup);

}  // namespace linepick
