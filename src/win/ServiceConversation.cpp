// One client of the service, from its first request to its last.
#include "ServiceConversation.h"

#include <optional>
#include <utility>

#include "ActiveLineMark.h"
#include "CommandStartFolder.h"
#include "ConnectionNameCompare.h"
#include "LineConfigFile.h"
#include "LockWaitStatus.h"
#include "PipeMessages.h"
#include "RunningCommandMark.h"
#include "ServiceEventLog.h"
#include "ServiceLines.h"
#include "ServiceProtocol.h"
#include "ServiceRequestRule.h"
#include "ServiceSwitchHost.h"
#include "SwitchLock.h"
#include "SystemEnvironment.h"

namespace linepick {

namespace {

bool Stopping(HANDLE stop) { return ::WaitForSingleObject(stop, 0) == WAIT_OBJECT_0; }

void Send(PipeMessages& client, const SwitchAnswer& answer) { client.Write(EncodeSwitchAnswer(answer)); }

void ServeSwitch(PipeMessages& client, HANDLE pipe, const ConfiguredLines& configured, std::size_t index, HANDLE stop,
                 LastSwitchedLine& lastSwitched) {
    // The same lock as every window's switch: one switch at a time on the machine, whoever asked for it.
    SwitchLock lock;
    const RunningCommandMark commandMark(lock);
    ServiceSwitchContext context{CommandStartFolder(), stop,
                                 [&client](const SwitchAnswer& answer) { Send(client, answer); }};
    context.commandMark = &commandMark;
    ServiceSwitchHost host(std::move(context));
    std::optional<StatusMessage> waitingShown;
    const auto showWaiting = [&](StatusMessage waiting) {
        if (waiting == waitingShown) return;
        Send(client, SwitchStatusAnswer{waiting.message, waiting.argument});
        waitingShown = std::move(waiting);
    };
    const auto keepWaiting = [&] { return !Stopping(stop) && client.StillConnected(); };
    const auto locked = lock.Acquire(nullptr, keepWaiting,
                                     [&](std::uint64_t waitedMs) { showWaiting(LockWaitStatus(waitedMs)); });
    // A command an earlier switch gave up may still change the connection: none of this switch starts before it ends.
    const GivenUpWait givenUp = locked == SwitchLock::Result::GaveUp || locked == SwitchLock::Result::NameTaken
                                    ? GivenUpWait::GaveUp
                                    : WaitForGivenUpCommands(
                                          commandMark, nullptr, keepWaiting,
                                          [&](std::uint64_t waitedMs) { showWaiting(GivenUpWaitStatus(waitedMs)); });
    if (locked == SwitchLock::Result::NameTaken || givenUp == GivenUpWait::NameTaken) {
        lock.Release();
        Send(client, SwitchEnd::NamesTaken);
        return;
    }
    if (givenUp == GivenUpWait::GaveUp) {
        lock.Release();
        Send(client, SwitchEnd::NotRun);
        return;
    }
    // From here the switch runs to its end, told to the client or not.
    const SwitchResult result = RunLineSwitch(configured.lines, index, configured.connection, host);
    const SwitchOutcome outcome = result.outcome;
    lock.Release();
    if (outcome == SwitchOutcome::Finished) lastSwitched.Set(index);
    // The marks of the very reading that decided the outcome, so "Finished!" and the mark cannot part.
    if (result.network) {
        Send(client, SwitchMarksAnswer{MarkedLines(configured.lines, configured.connection, *result.network,
                                                   VariableLookup(SystemEnvironmentVariable), SameConnectionName,
                                                   lastSwitched.Get())});
    }
    Send(client, SwitchEndOf(outcome));
    // After the answer: the account lookup may ask a domain controller.
    RecordSwitch(pipe, index, configured.lines[index].text, outcome);
}

}  // namespace

void ServeServiceClient(HANDLE pipe, const std::wstring& programFolder, HANDLE stop, LastSwitchedLine& lastSwitched) {
    PipeMessages client(pipe, stop);
    const auto message = client.Read(MaxRequestBytes, RequestWaitMs);
    if (!message) return;
    const std::optional<ServiceRequest> request = DecodeRequest(*message);
    // What is no request ends the conversation unanswered.
    if (!request) return;
    // An admin's edit of Linepick.ini counts from the next request on.
    const ConfiguredLines configured = LoadLineConfig(programFolder);
    const ServiceAction action = ActionFor(*request, configured.lines.size());
    switch (action.kind) {
    case ServiceAction::Kind::AnswerLines:
        client.Write(EncodeLinesAnswer(ServiceLinesAnswer(configured, lastSwitched.Get())));
        break;
    case ServiceAction::Kind::NoSuchLine:
        Send(client, SwitchEnd::NoSuchLine);
        break;
    case ServiceAction::Kind::Switch:
        ServeSwitch(client, pipe, configured, action.lineIndex, stop, lastSwitched);
        break;
    }
    if (client.Gone()) return;
    // One request per connection, so no client keeps a place longer than one answer takes: the answer is read
    // before the pipe closes, and anything further the client sends is never served.
    client.AwaitLeave(PipeWriteWaitMs);
}

}  // namespace linepick
