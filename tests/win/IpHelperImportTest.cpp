// The programs that read the gateway load the IP Helper library from the system folder, never import it by name.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <string>

#include "PeImports.h"
#include "TestFolders.h"

using namespace linepick::test;

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool Imports(const std::vector<std::string>& names, const std::string& dll) {
    return std::any_of(names.begin(), names.end(), [&](const std::string& n) { return Lower(n) == dll; });
}

std::string OwnPath() {
    char path[MAX_PATH] = "";
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

}  // namespace

TEST(IpHelperImport, NoProgramThatReadsTheGatewayNamesIphlpapiInItsImports) {
    // Linepick.exe itself, this test program and the helper that prints the gateway all link the query.
    for (const std::string& program : {WindowsPath(LINEPICK_PROGRAM_PATH), OwnPath(), HelperPath("PrintGateway")}) {
        SCOPED_TRACE(program);
        const auto names = ImportedDllNames(program);
        ASSERT_TRUE(names.has_value());
        EXPECT_TRUE(Imports(*names, "kernel32.dll"));  // the import directory was really read
        EXPECT_FALSE(Imports(*names, "iphlpapi.dll"));
    }
}

TEST(IpHelperImport, TheImportReaderSeesTheLibraryWhereAProgramImportsIt) {
    const auto names = ImportedDllNames(HelperPath("ImportsIpHelper"));
    ASSERT_TRUE(names.has_value());
    EXPECT_TRUE(Imports(*names, "iphlpapi.dll"));
    EXPECT_FALSE(ImportedDllNames(HelpersDir() + "\\no-such-program.exe").has_value());
}
