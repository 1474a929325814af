// Test stand-in for a planted iphlpapi.dll: its adapter table reports a gateway no real system has.
#include <windows.h>

#include <iphlpapi.h>

#include <cstring>

extern "C" __declspec(dllexport) ULONG WINAPI GetAdaptersInfo(PIP_ADAPTER_INFO info, PULONG size) {
    if (info == nullptr || *size < sizeof(IP_ADAPTER_INFO)) {
        *size = sizeof(IP_ADAPTER_INFO);
        return ERROR_BUFFER_OVERFLOW;
    }
    std::memset(info, 0, sizeof(IP_ADAPTER_INFO));
    std::strcpy(info->GatewayList.IpAddress.String, "192.0.2.66");
    return NO_ERROR;
}
