// The programs that read the gateway load the IP Helper library from the system folder, never a copy beside
// them (tests/win/CMakeLists.txt checks that none imports it by name).
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "AdapterTable.h"
#include "Handles.h"
#include "ProcessLauncher.h"
#include "TestFolders.h"

using namespace linepick;
using namespace linepick::test;

namespace {

// Makes Wine load iphlpapi.dll for one program from a file first, as Windows does, until the object
// goes. (By default Wine prefers its own library to any file of that name.) Windows ignores the key.
class PreferIpHelperFileFor {
public:
    explicit PreferIpHelperFileFor(const std::string& programName)
        : key_("Software\\Wine\\AppDefaults\\" + programName) {
        linepick::UniqueRegKey overrides;
        const std::string path = key_ + "\\DllOverrides";
        const char order[] = "native,builtin";
        set_ = ::RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                 overrides.Receive(), nullptr) == ERROR_SUCCESS &&
               ::RegSetValueExA(overrides.Get(), "iphlpapi", 0, REG_SZ, reinterpret_cast<const BYTE*>(order),
                                sizeof order) == ERROR_SUCCESS;
    }
    PreferIpHelperFileFor(const PreferIpHelperFileFor&) = delete;
    PreferIpHelperFileFor& operator=(const PreferIpHelperFileFor&) = delete;
    ~PreferIpHelperFileFor() { ::RegDeleteTreeA(HKEY_CURRENT_USER, key_.c_str()); }
    bool Set() const { return set_; }

private:
    std::string key_;
    bool set_ = false;
};

}  // namespace

TEST(IpHelperLoading, ACopyPlantedBesideTheProgramIsNeverLoaded) {
    ScratchFolder folder("planted-dll");
    const PlacedCopy planted(WindowsPath(LINEPICK_PLANTED_IPHLPAPI), folder.File("iphlpapi.dll"));
    const PlacedCopy query(HelperPath("PrintGateway"), folder.File("LinepickPlantedQuery.exe"));
    const PlacedCopy importer(HelperPath("ImportsIpHelper"), folder.File("LinepickPlantedImporter.exe"));
    ASSERT_TRUE(planted.Placed() && query.Placed() && importer.Placed());
    const PreferIpHelperFileFor queryPrefersFiles("LinepickPlantedQuery.exe");
    const PreferIpHelperFileFor importerPrefersFiles("LinepickPlantedImporter.exe");
    ASSERT_TRUE(queryPrefersFiles.Set() && importerPrefersFiles.Set());

    // A program that imports iphlpapi.dll by name gets the planted copy here: the check below can fail.
    const std::string byImport = folder.File("by-import.txt");
    ASSERT_TRUE(
        RunCapturingOutput("LinepickPlantedImporter.exe " + byImport, folder.Path(), nullptr, CommandTimeLimitMs)
            .started);
    ASSERT_EQ(ReadWholeFile(byImport), "192.0.2.66\n");

    const std::string byQuery = folder.File("by-query.txt");
    ASSERT_TRUE(
        RunCapturingOutput("LinepickPlantedQuery.exe " + byQuery, folder.Path(), nullptr, CommandTimeLimitMs).started);
    const std::string seen = ReadWholeFile(byQuery);
    EXPECT_FALSE(seen.empty());
    EXPECT_NE(seen, "192.0.2.66\n") << "the gateway query used the planted copy";
}

TEST(IpHelperLoading, TheLibraryIsHeldWhileTheTableIsReadAndReleasedAfterIt) {
    ASSERT_EQ(::GetModuleHandleA("iphlpapi.dll"), nullptr);
    {
        const AdapterTable table;
        EXPECT_NE(::GetModuleHandleA("iphlpapi.dll"), nullptr);
        const NetworkSnapshot network = table.Read();
        EXPECT_TRUE(network.adapters.has_value());
        EXPECT_TRUE(network.routes.has_value());
        EXPECT_TRUE(table.ReadFirstAdapterGateway().has_value());
    }
    EXPECT_EQ(::GetModuleHandleA("iphlpapi.dll"), nullptr);
}
