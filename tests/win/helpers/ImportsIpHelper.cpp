// Test helper: imports GetAdaptersInfo by name, the way the program must not, and writes the first
// adapter's gateway it gets to the file argv[1] ("unchanged" when the table cannot be read).
#include <windows.h>

#include <iphlpapi.h>

#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const char* gateway = "unchanged";
    ULONG size = 0;
    std::unique_ptr<IP_ADAPTER_INFO[]> table;
    if (GetAdaptersInfo(nullptr, &size) == ERROR_BUFFER_OVERFLOW) {
        table.reset(new IP_ADAPTER_INFO[size / sizeof(IP_ADAPTER_INFO) + 1]());
        if (GetAdaptersInfo(table.get(), &size) == NO_ERROR) gateway = table[0].GatewayList.IpAddress.String;
    }
    FILE* out = std::fopen(argv[1], "wb");
    if (out == nullptr) return 3;
    std::fprintf(out, "%.16s\n", gateway);
    std::fclose(out);
    return 0;
}
