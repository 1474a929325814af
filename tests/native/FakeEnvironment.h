// An environment for the expansion tests: names matched without regard to ASCII case,
// an undefined name comes back as the reference itself, and every lookup is counted.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "ExpandEnvRefs.h"
#include "StepCommand.h"

struct FakeEnvironment {
    std::map<std::string, std::string> variables;  // keys upper-case
    int lookups = 0;

    FakeEnvironment(std::initializer_list<std::pair<const std::string, std::string>> vars) {
        for (const auto& [name, value] : vars) variables[linepick::AsciiUpper(name)] = value;
    }

    linepick::EnvLookup Lookup() {
        return [this](std::string_view reference) {
            ++lookups;
            const std::string name = linepick::AsciiUpper(reference.substr(1, reference.size() - 2));
            const auto found = variables.find(name);
            return found == variables.end() ? std::string(reference) : found->second;
        };
    }
};
