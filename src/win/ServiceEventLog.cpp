// Writing the service's entries through the event source "Linepick" (texts in the exe's message table).
#include "ServiceEventLog.h"

#include <initializer_list>
#include <vector>

#include "Handles.h"
#include "PipeClientAccount.h"
#include "ServiceEvent.h"
#include "WideText.h"

namespace linepick {

namespace {

struct EventSourceTraits {
    static HANDLE Empty() { return nullptr; }
    static bool IsValid(HANDLE h) { return h != nullptr; }
    static void Close(HANDLE h) { ::DeregisterEventSource(h); }
};
using UniqueEventSource = Owned<HANDLE, EventSourceTraits>;

WORD EventType(ServiceEventLevel level) {
    return level == ServiceEventLevel::Information ? EVENTLOG_INFORMATION_TYPE : EVENTLOG_WARNING_TYPE;
}

// Opened for each entry: the service writes a handful an hour, and a log service restarted meanwhile is met afresh.
void Report(ServiceEvent event, std::initializer_list<std::wstring> texts, PSID user = nullptr) {
    const UniqueEventSource source(::RegisterEventSourceW(nullptr, EventSourceName));
    if (!source) return;
    std::vector<const wchar_t*> strings;
    for (const std::wstring& text : texts) strings.push_back(text.c_str());
    ::ReportEventW(source.Get(), EventType(event.level), 0, static_cast<DWORD>(event.id), user,
                   static_cast<WORD>(strings.size()), 0, strings.empty() ? nullptr : strings.data(), nullptr);
}

}  // namespace

void RecordServiceStarted() { Report({ServiceEventId::ServiceStarted, ServiceEventLevel::Information}, {}); }

void RecordServiceStopped() { Report({ServiceEventId::ServiceStopped, ServiceEventLevel::Information}, {}); }

void RecordSwitch(HANDLE pipe, std::size_t lineIndex, const std::string& caption, SwitchOutcome outcome) {
    PipeClientAccount asker = AccountOfPipeClient(pipe);
    Report(SwitchEvent(outcome), {std::to_wstring(lineIndex + 1), Utf8ToWide(caption), asker.name},
           asker.sid.empty() ? nullptr : asker.sid.data());
}

}  // namespace linepick
