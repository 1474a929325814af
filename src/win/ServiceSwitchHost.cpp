// The switch's host inside the service: the same system calls as the window's host, statuses to the client.
#include "ServiceSwitchHost.h"

#include <utility>

#include "AdapterTable.h"
#include "ConnectionNameCompare.h"
#include "ProcessLauncher.h"
#include "SystemEnvironment.h"

namespace linepick {

ServiceSwitchHost::ServiceSwitchHost(ServiceSwitchContext context) : context_(std::move(context)) {}

// The client disables its own buttons for the whole conversation.
void ServiceSwitchHost::SetLineButtonsEnabled(bool) {}

void ServiceSwitchHost::ShowStatus(MessageIndex message, std::string argument) {
    context_.send(SwitchStatusAnswer{message, std::move(argument)});
}

void ServiceSwitchHost::ShowFailure(MessageIndex step, std::optional<MessageIndex> reason, std::string shellOutput) {
    context_.send(SwitchFailureAnswer{step, reason, std::move(shellOutput)});
}

void ServiceSwitchHost::ProcessMessages() {}

NetworkSnapshot ServiceSwitchHost::ReadNetwork() { return AdapterTable().Read(); }

bool ServiceSwitchHost::SameConnectionName(std::string_view configured, std::string_view adapter) {
    return linepick::SameConnectionName(configured, adapter);
}

std::optional<std::string> ServiceSwitchHost::LookUpEnvironmentVariable(std::string_view name) {
    return SystemEnvironmentVariable(name);
}

CommandResult ServiceSwitchHost::Run(const std::string& commandLine) {
    // The command inherits the mark and keeps it until it ends, also when it is given up.
    const UniqueHandle mark = context_.commandMark ? context_.commandMark->ForCommand() : UniqueHandle();
    return RunCapturingOutput(commandLine, context_.commandStartFolder, nullptr, CommandTimeLimitMs);
}

std::uint64_t ServiceSwitchHost::MillisecondsNow() { return ::GetTickCount64(); }

// A stop cuts the pause short; the switch then starts no further command.
void ServiceSwitchHost::Pause(unsigned milliseconds) {
    if (context_.stop) {
        ::WaitForSingleObject(context_.stop, milliseconds);
    } else {
        ::Sleep(milliseconds);
    }
}

bool ServiceSwitchHost::StopRequested() {
    return context_.stop && ::WaitForSingleObject(context_.stop, 0) == WAIT_OBJECT_0;
}

}  // namespace linepick
