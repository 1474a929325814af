// Test helper: imports GetAdaptersInfo by name (the way the program must not), so the import check has a positive case.
#include <windows.h>

#include <iphlpapi.h>

int main() {
    ULONG size = 0;
    return GetAdaptersInfo(nullptr, &size) == ERROR_BUFFER_OVERFLOW ? 0 : 1;
}
