// Linepick.exe /SERVICE: the service the service manager starts, its name and how it stops.
#pragma once

namespace linepick {

inline constexpr wchar_t ServiceName[] = L"Linepick";
inline constexpr wchar_t ServiceDisplayName[] = L"Linepick line switch";

// Hands this process to the service manager and returns when the service has stopped: 0, or 1 when the process
// was not started by the service manager (nothing was served).
int RunLinepickService();

}  // namespace linepick
