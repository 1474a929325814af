// The service's pipe: its name, its security descriptor and the making of its instances.
#pragma once
#include <windows.h>

#include "Handles.h"

namespace linepick {

inline constexpr wchar_t ServicePipeName[] = L"\\\\.\\pipe\\Linepick";
// Owned by the system; the system and the Administrators may do anything; interactive users may read and write
// (0x12019B: generic read and write without FILE_CREATE_PIPE_INSTANCE), so none of them can add an instance of
// their own and answer in the service's place. Protected: nothing is inherited.
inline constexpr wchar_t ServicePipeSecurity[] = L"O:SYG:SYD:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;0x12019B;;;IU)";
// What the descriptor grants interactive users, and the one right it keeps from them.
inline constexpr DWORD InteractiveUserPipeAccess = 0x12019B;

// How many clients the service serves at once; further ones wait for a free place.
inline constexpr int MaxServedClients = 16;

// The descriptor of ServicePipeSecurity, released with this value.
class PipeSecurity {
public:
    PipeSecurity();
    PipeSecurity(const PipeSecurity&) = delete;
    PipeSecurity& operator=(const PipeSecurity&) = delete;

    explicit operator bool() const { return static_cast<bool>(descriptor_); }
    PSECURITY_DESCRIPTOR Descriptor() const { return descriptor_.Get(); }
    SECURITY_ATTRIBUTES* Attributes() { return descriptor_ ? &attributes_ : nullptr; }

private:
    UniqueLocalMemory descriptor_;
    SECURITY_ATTRIBUTES attributes_{};
};

// One overlapped, message-mode instance of the pipe name that refuses remote clients. first: only when no instance
// of that name exists yet (whoever made one before owns the name).
UniqueHandle CreateServicePipeInstance(const wchar_t* name, bool first, PipeSecurity& security);

}  // namespace linepick
