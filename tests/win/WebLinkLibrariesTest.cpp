// The shell and COM functions of the web link: loaded from the system folder, or not at all when one is missing.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "SystemLibrary.h"
#include "TestFolders.h"
#include "WebLinkLibraries.h"

using namespace linepick;
using namespace linepick::test;

namespace {

// Every function the web link calls, by name, so that a missing one names itself.
std::vector<std::pair<const char*, bool>> FoundFunctions(const WebLinkFunctions& f) {
    return {{"CoInitializeEx", f.coInitializeEx != nullptr},     {"CoUninitialize", f.coUninitialize != nullptr},
            {"CoCreateInstance", f.coCreateInstance != nullptr}, {"VariantInit", f.variantInit != nullptr},
            {"VariantClear", f.variantClear != nullptr},         {"SysAllocString", f.sysAllocString != nullptr},
            {"SysFreeString", f.sysFreeString != nullptr},       {"ShellExecuteA", f.shellExecuteA != nullptr}};
}

std::string ModuleFolder(HMODULE module) {
    char path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameA(module, path, MAX_PATH);
    const std::string full(path, length);
    return Lower(full.substr(0, full.find_last_of('\\')));
}

std::string SystemFolder() {
    char path[MAX_PATH];
    const UINT length = ::GetSystemDirectoryA(path, MAX_PATH);
    return Lower(std::string(path, length));
}

}  // namespace

TEST(WebLinkLibraries, FromTheSystemFolderEveryFunctionIsFound) {
    std::vector<std::string> asked;
    const auto libraries = LoadWebLinkLibraries([&](const char* name) {
        asked.push_back(name);
        return linepick::LoadSystemLibrary(name);
    });
    ASSERT_TRUE(libraries.has_value());
    EXPECT_EQ(asked, (std::vector<std::string>{"ole32.dll", "oleaut32.dll", "shell32.dll"}));
    for (const auto& [name, found] : FoundFunctions(libraries->functions)) EXPECT_TRUE(found) << name;
    for (HMODULE module : {libraries->ole32.Get(), libraries->oleaut32.Get(), libraries->shell32.Get()})
        EXPECT_EQ(ModuleFolder(module), SystemFolder());
    EXPECT_NE(WebLinkFunctionsFromSystemFolder(), nullptr);
}

TEST(WebLinkLibraries, AMissingLibraryOrFunctionGivesNothing) {
    struct Case {
        const char* name;
        const char* library;      // the library the loader gets wrong
        const char* replacement;  // loaded in its place; nullptr: the library is missing
    };
    const Case cases[] = {
        {"ole32 missing", "ole32.dll", nullptr},
        {"oleaut32 missing", "oleaut32.dll", nullptr},
        {"shell32 missing", "shell32.dll", nullptr},
        // A library of that name without the functions (kernel32 has none of them).
        {"ole32 without its functions", "ole32.dll", "kernel32.dll"},
        {"oleaut32 without its functions", "oleaut32.dll", "kernel32.dll"},
        {"shell32 without ShellExecuteA", "shell32.dll", "kernel32.dll"},
    };
    for (const Case& c : cases) {
        const auto libraries = LoadWebLinkLibraries([&](const char* name) {
            if (std::string(name) != c.library) return linepick::LoadSystemLibrary(name);
            return c.replacement ? linepick::LoadSystemLibrary(c.replacement) : linepick::UniqueModule{};
        });
        EXPECT_FALSE(libraries.has_value()) << c.name;
    }
}

TEST(WebLinkLibraries, ALibraryOnlyBesideTheProgramIsNotLoaded) {
    const std::string name = "linepick-beside-only.dll";
    const PlacedCopy beside(WindowsPath(LINEPICK_PLANTED_IPHLPAPI), OwnFolder() + "\\" + name);
    ASSERT_TRUE(beside.Placed());
    {
        // Searched for by bare name, the copy beside the program is found: the check below can fail.
        const linepick::UniqueModule byName(::LoadLibraryA(name.c_str()));
        EXPECT_TRUE(byName);
    }
    EXPECT_FALSE(linepick::LoadSystemLibrary(name.c_str()));
    EXPECT_TRUE(linepick::LoadSystemLibrary("kernel32.dll"));
}
