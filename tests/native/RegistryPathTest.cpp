// Taking registry paths apart and recognising their root names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RegistryPath.h"

using namespace linepick;

TEST(SplitFirstPart, TakesOnePartAtATime) {
    struct Case {
        std::string path;
        std::vector<std::string> parts;
    } cases[] = {
        {"HKEY_LOCAL_MACHINE\\Software\\TessaroHolvik", {"HKEY_LOCAL_MACHINE", "Software", "TessaroHolvik"}},
        {"HKEY_LOCAL_MACHINE\\Software\\", {"HKEY_LOCAL_MACHINE", "Software"}},  // a trailing backslash adds no part
        {"HKEY_LOCAL_MACHINE", {"HKEY_LOCAL_MACHINE"}},
        {"", {""}},
        // A part that begins with a backslash takes the rest of the path, backslashes included.
        {"HKEY_LOCAL_MACHINE\\Software\\\\X\\Y", {"HKEY_LOCAL_MACHINE", "Software", "\\X\\Y"}},
        {"HKEY_LOCAL_MACHINE\\\\Software\\X", {"HKEY_LOCAL_MACHINE", "\\Software\\X"}},
        {"\\HKEY_LOCAL_MACHINE\\Software", {"\\HKEY_LOCAL_MACHINE\\Software"}},
        {"\\", {"\\"}},
        {"A\\\\", {"A", "\\"}},
        {"\xB1\\\x5C"
         "C",
         {"\xB1", "\\C"}},  // bytes, not characters: 0x5C is always a separator
    };
    for (const auto& c : cases) {
        std::string remaining = c.path;
        std::vector<std::string> parts;
        std::string part = "left over";
        do {
            SplitFirstPart(remaining, part);
            parts.push_back(part);
        } while (!remaining.empty() && parts.size() < 10);
        EXPECT_EQ(parts, c.parts) << "path: " << c.path;
    }
}

TEST(SplitFirstPart, OverwritesThePart) {
    std::string remaining = "ab\\cd";
    std::string part = "previous text";
    SplitFirstPart(remaining, part);
    EXPECT_EQ(part, "ab");
    EXPECT_EQ(remaining, "cd");
    SplitFirstPart(remaining, part);
    EXPECT_EQ(part, "cd");
    EXPECT_EQ(remaining, "");
}

TEST(MatchRootName, KnowsExactlyFiveNamesInAnyLetterCase) {
    struct Case {
        std::string name;
        std::optional<RegistryRoot> root;
    } cases[] = {
        {"HKEY_CLASSES_ROOT", RegistryRoot::ClassesRoot},
        {"HKEY_CURRENT_USER", RegistryRoot::CurrentUser},
        {"HKEY_LOCAL_MACHINE", RegistryRoot::LocalMachine},
        {"HKEY_CURRENT_CONFIG", RegistryRoot::CurrentConfig},
        {"HKEY_DYN_DATA", RegistryRoot::DynData},
        {"hkey_local_machine", RegistryRoot::LocalMachine},
        {"Hkey_Current_User", RegistryRoot::CurrentUser},
        {"HKEY_USERS", std::nullopt},
        {"HKEY_PERFORMANCE_DATA", std::nullopt},
        {"HKLM", std::nullopt},
        {"HKCU", std::nullopt},
        {"Software", std::nullopt},
        {"", std::nullopt},
        {" HKEY_LOCAL_MACHINE", std::nullopt},
        {"HKEY_LOCAL_MACHINE ", std::nullopt},
        {"\\HKEY_LOCAL_MACHINE", std::nullopt},
        {std::string("HKEY_LOCAL_MACHINE\0", 19), std::nullopt},
        {"HKEY_LOCAL_MACH\xC9NE", std::nullopt},  // only a..z are upper-cased
    };
    for (const auto& c : cases) EXPECT_EQ(MatchRootName(c.name), c.root) << "name: " << c.name;
}
