// Reading the gateway that the system reports for the first network adapter.
#include <cstddef>
#include <cstring>
#include <memory>

#include "Handles.h"
#include "Unit1/IpHelperLibrary.h"
#include "Unit1/Unit1.h"

linepick::UniqueModule LoadIpHelperFromSystemFolder() {
    char systemDir[MAX_PATH];
    const UINT length = ::GetSystemDirectoryA(systemDir, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    const std::string path = std::string(systemDir, length) + "\\iphlpapi.dll";
    linepick::UniqueModule module(::LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    // Systems without the search flags refuse it; the full path alone then keeps the search out.
    if (!module) module.Reset(::LoadLibraryExA(path.c_str(), nullptr, 0));
    return module;
}

bool GetCurrentGateway(std::string& current, GetAdaptersInfoFunction getAdaptersInfo) {
    ULONG size = 0;
    if (getAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW) return false;

    // Value-initialised, so zero-filled; new[] aligns it for the records the system writes into it.
    const ULONG blockSize = size;
    auto block = std::make_unique<std::byte[]>(blockSize);
    auto* first = reinterpret_cast<IP_ADAPTER_INFO*>(block.get());
    if (getAdaptersInfo(first, &size) != NO_ERROR) return false;
    // A block too small for one record holds no gateway to read.
    if (blockSize < sizeof(IP_ADAPTER_INFO)) return false;

    const char* field = first->GatewayList.IpAddress.String;
    const std::size_t fieldSize = sizeof first->GatewayList.IpAddress.String;
    const void* nul = std::memchr(field, '\0', fieldSize);
    current.assign(field, nul ? static_cast<const char*>(nul) - field : fieldSize);
    return true;
}

bool GetCurrentGateway(std::string& current) {
    const linepick::UniqueModule ipHelper = LoadIpHelperFromSystemFolder();
    if (!ipHelper) return false;
    const FARPROC proc = ::GetProcAddress(ipHelper.Get(), "GetAdaptersInfo");
    if (proc == nullptr) return false;
    return GetCurrentGateway(current, reinterpret_cast<GetAdaptersInfoFunction>(reinterpret_cast<void*>(proc)));
}
