// The event source "Linepick" of the Application log: registered by /INSTALL, removed by /UNINSTALL.
#pragma once
#include <string>

namespace linepick {

// HKLM\SYSTEM\CurrentControlSet\Services\EventLog\Application\Linepick with EventMessageFile = exePath (the message
// table Event Viewer reads the texts from) and TypesSupported = error, warning and information. False when refused.
bool RegisterEventLogSource(const std::wstring& exePath);

// Removes that key; true when it is gone (or never was).
bool RemoveEventLogSource();

}  // namespace linepick
