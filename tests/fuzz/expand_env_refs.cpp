// Fuzzing the expansion of environment references over a fake environment that feeds on itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "ExpandEnvRefs.h"
#include "FuzzInput.h"

using namespace linepick;
using namespace linepick::fuzz;

namespace {

// What the system's expansion hands back for one value: at most 259 bytes, up to the first NUL.
constexpr std::size_t LongestValue = 259;

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// A small environment with the shapes that make expansion loop: a variable that refers to itself,
// a ring of two, a value that begins with a percent sign, one that doubles, and one from the input.
std::map<std::string, std::string> FakeEnvironment(std::string_view fuzzedValue) {
    std::map<std::string, std::string> env{
        {"WINDIR", "C:\\windows"},
        {"SELF", "x%SELF%"},
        {"RING1", "a%ring2%"},
        {"RING2", "b%Ring1%"},
        {"LEAD", "%lead"},
        {"PCT", "50%"},
        {"TWICE", "t%TWICE%%TWICE%"},
        {"LONGSELF", std::string(240, 'L') + "%LONGSELF%"},
    };
    std::string value(fuzzedValue.substr(0, fuzzedValue.find('\0')));
    if (value.size() > LongestValue) value.resize(LongestValue);
    if (!value.empty()) env["V"] = value;  // the system has no variable with an empty value
    return env;
}

// Like the system's expansion call, which reads the reference as a zero-terminated text.
EnvLookup LookupIn(const std::map<std::string, std::string>& env) {
    return [&env](std::string_view reference) -> std::string {
        reference = reference.substr(0, reference.find('\0'));
        if (reference.size() >= 2 && reference.front() == '%' && reference.back() == '%') {
            const auto found = env.find(Upper(reference.substr(1, reference.size() - 2)));
            if (found != env.end()) return found->second;
        }
        return std::string(reference);
    };
}

// The expansion step by step, with no bound of its own; it gives up (and says so) past maxRounds.
struct ReferenceResult {
    std::string text;
    bool finished = false;
    std::size_t longest = 0;  // the longest the text grew on the way
};
ReferenceResult ReferenceExpansion(std::string text, const EnvLookup& lookup, std::size_t maxRounds) {
    std::size_t remembered = std::string::npos;
    std::size_t longest = text.size();
    for (std::size_t round = 0; round < maxRounds; ++round) {
        const std::size_t open = text.find('%');
        if (open == std::string::npos || open == remembered) return {text, true, longest};
        remembered = open;
        text.erase(open, 1);
        const std::size_t close = text.find('%');
        if (close == std::string::npos) return {text, true, longest};
        const std::string name = text.substr(open, close - open);
        text.erase(open, close - open + 1);
        if (name.empty()) continue;
        text.insert(open, lookup("%" + name + "%"));
        longest = std::max(longest, text.size());
    }
    return {text, false, longest};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto pieces = SplitInput(data, size, '\n', 2);
    const auto env = FakeEnvironment(pieces[0]);
    const EnvLookup lookup = LookupIn(env);
    const std::string input = pieces[1];

    std::size_t lookups = 0;
    std::string text = input;
    ExpandEnvRefs(text, [&](std::string_view reference) {
        ++lookups;
        return lookup(reference);
    });
    Require(lookups <= MaxExpandedReferences, "no more than MaxExpandedReferences lookups", input);

    if (input.find('%') == std::string::npos) Require(text == input, "text without a percent sign is unchanged", input);
    // A value that would take the text past MaxExpandedLength is not taken in: the text never
    // outgrows that bound, nor the input where the input was longer already.
    Require(text.size() <= std::max(input.size(), MaxExpandedLength), "the expansion stays within its length bound",
            input);

    // Where the expansion ends on its own well inside both bounds, it must give exactly the
    // step-by-step result: the bounds only ever cut off a run that would not end.
    const ReferenceResult expected = ReferenceExpansion(input, lookup, MaxExpandedReferences / 2);
    if (expected.finished && expected.longest < MaxExpandedLength / 2)
        Require(text == expected.text, "an expansion inside the bounds follows the step-by-step rule",
                input + "  got " + text + "  expected " + expected.text);
    return 0;
}
