// The window's side of a switch through the service or through a copy started with the rights prompt.
#include "RoutedSwitch.h"

#include <string>
#include <variant>

#include "AdministratorsGroup.h"
#include "ExecutableFolder.h"
#include "MainWindow.h"
#include "PromptedLineOutcome.h"
#include "PromptedStart.h"
#include "RightsPrompt.h"
#include "RoutedSwitchOutcome.h"
#include "ServiceClient.h"
#include "WideText.h"

namespace linepick {

namespace {

void Show(SwitchHost& host, const RoutedSwitchOutcome& outcome) {
    if (outcome.status) host.ShowStatus(outcome.status->message, outcome.status->argument);
}

RoutedSwitchOutcome SwitchThroughTheService(MainWindow& window, std::size_t lineIndex, SwitchHost& host) {
    const std::string lineNumber = std::to_string(lineIndex + 1);
    // A fresh connection, verified again: the pipe may have changed hands since the start.
    ServiceConnection connection = ConnectToLinepickService(ServiceBusyWaitMs, window.Handle());
    if (connection.lookup == ServiceLookup::NotVerified) {
        return RoutedSwitchOutcome{StatusMessage{MsgServiceNotVerified, {}},
                                   static_cast<int>(ExitCode::ServiceStoppedAnswering)};
    }
    // Nothing ran: the service (or whoever holds every place) kept them all for the whole wait.
    if (connection.busy)
        return RoutedSwitchOutcome{StatusMessage{MsgServiceBusy, {}}, static_cast<int>(ExitCode::ServiceBusy)};
    if (connection.lookup != ServiceLookup::Verified) return OutcomeOfServiceSwitch(std::nullopt, lineNumber);
    const std::optional<SwitchEnd> end = SwitchThroughService(
        connection.pipe.Get(), window.Handle(), static_cast<std::uint32_t>(lineIndex + 1),
        [&host](const SwitchAnswer& answer) {
            if (const auto* status = std::get_if<SwitchStatusAnswer>(&answer)) {
                host.ShowStatus(status->message, status->argument);
            } else if (const auto* failure = std::get_if<SwitchFailureAnswer>(&answer)) {
                host.ShowFailure(failure->step, failure->reason, failure->shellOutput);
            }
        });
    connection.pipe.Reset();
    // The marks as the service sees them after its switch.
    if (end && window.Handle()) {
        const ServiceConnection again = ConnectToLinepickService();
        if (again.lookup == ServiceLookup::Verified) {
            if (const std::optional<LinesAnswer> lines = AskServiceLines(again.pipe.Get(), window.Handle())) {
                std::vector<bool> marks;
                for (const ServiceLine& line : lines->lines) marks.push_back(line.marked);
                window.ShowLineMarks(std::move(marks));
            }
        }
    }
    return OutcomeOfServiceSwitch(end, lineNumber);
}

RoutedSwitchOutcome SwitchThroughThePrompt(MainWindow& window, std::size_t lineIndex) {
    const std::wstring exe = ModuleFullPathWide();
    const std::optional<DWORD> code = exe.empty()
                                          ? std::nullopt
                                          : RunThroughRightsPrompt(window.Handle(), exe,
                                                                   Utf8ToWide(PromptedLineArguments(lineIndex)));
    if (!code) return PromptRefused();
    // The copy changed the connection this window reads: its marks follow.
    if (window.Handle()) window.MarkActiveLines();
    return OutcomeOfPromptedLine(*code, std::to_string(lineIndex + 1), window.Settings().configured.connection.name);
}

}  // namespace

SwitchRoute RouteOfSwitch(const ProgramSettings& settings) {
    // A service whose places were all taken at start still runs: the click asks it again (and verifies it again)
    // rather than asking for rights it does not need.
    const ServiceLookup service = settings.serviceBusy ? ServiceLookup::Verified : settings.service;
    return ChooseSwitchRoute(service, AdministratorsGroupEnabled(), settings.startOptions.startedThroughPrompt);
}

int RunRoutedSwitch(MainWindow& window, std::size_t lineIndex, SwitchRoute route, SwitchHost& host) {
    RoutedSwitchOutcome outcome;
    switch (route) {
    case SwitchRoute::ThroughService:
        outcome = SwitchThroughTheService(window, lineIndex, host);
        break;
    case SwitchRoute::RightsPrompt:
        outcome = SwitchThroughThePrompt(window, lineIndex);
        break;
    case SwitchRoute::NeedsRights:
    case SwitchRoute::Itself:
        outcome = PromptRefused();
        break;
    }
    if (window.Handle()) Show(host, outcome);
    host.SetLineButtonsEnabled(true);
    return outcome.exitCode;
}

}  // namespace linepick
