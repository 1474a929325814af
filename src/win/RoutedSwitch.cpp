// The window's side of a switch through the service or through a copy started with the rights prompt.
#include "RoutedSwitch.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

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
    std::optional<std::vector<bool>> marks;
    const std::optional<SwitchEnd> end = SwitchThroughService(
        connection.pipe.Get(), window.Handle(), static_cast<std::uint32_t>(lineIndex + 1),
        [&host, &marks](const SwitchAnswer& answer) {
            if (const auto* status = std::get_if<SwitchStatusAnswer>(&answer)) {
                host.ShowStatus(status->message, status->argument);
            } else if (const auto* failure = std::get_if<SwitchFailureAnswer>(&answer)) {
                host.ShowFailure(failure->step, failure->reason, failure->shellOutput);
            } else if (const auto* marked = std::get_if<SwitchMarksAnswer>(&answer)) {
                marks = marked->marked;
            }
        });
    connection.pipe.Reset();
    // The marks of the reading that decided the end the service told, never a later one: no second question. A
    // switch that ended before it read the network changed nothing: the marks stay, shown again as after any switch.
    if (end && window.Handle()) {
        if (marks) {
            window.ShowServiceMarks(std::move(*marks));
        } else {
            window.MarkActiveLines();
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
    // A service whose places were all taken at start still runs: no rights are asked for, but until its lines come
    // (the look at start tries again meanwhile) the window's lines may not be its lines.
    return ChooseSwitchRoute(settings.service, settings.serviceBusy, AdministratorsGroupEnabled(),
                             settings.startOptions.startedThroughPrompt);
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
    case SwitchRoute::ServiceBusy:
        outcome = RoutedSwitchOutcome{StatusMessage{MsgServiceBusy, {}}, static_cast<int>(ExitCode::ServiceBusy)};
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
