// The service's entries in the Application log under the source "Linepick": its start, its stop and each switch.
#pragma once
#include <windows.h>

#include <cstddef>
#include <string>

#include "SwitchSequence.h"

namespace linepick {

inline constexpr wchar_t EventSourceName[] = L"Linepick";

void RecordServiceStarted();
void RecordServiceStopped();

// The switch of line lineIndex (its caption as Linepick.ini gives it, UTF-8) that the client on pipe asked for.
// Called once the client has its answer; a log that cannot be written is passed over in silence.
void RecordSwitch(HANDLE pipe, std::size_t lineIndex, const std::string& caption, SwitchOutcome outcome);

}  // namespace linepick
