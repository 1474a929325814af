// The switch's host inside the service: the same system calls as the window's host, statuses to the client.
#include "ServiceSwitchHost.h"

#include <utility>

namespace linepick {

ServiceSwitchHost::ServiceSwitchHost(ServiceSwitchContext context) : context_(std::move(context)) {}

// The client disables its own buttons for the whole conversation.
void ServiceSwitchHost::SetLineButtonsEnabled(bool) {}

void ServiceSwitchHost::ShowStatus(MessageIndex message, std::string argument) {
    lastStatus_ = SwitchStatusAnswer{message, std::move(argument)};
    spokeSinceCommand_ = true;
    context_.send(*lastStatus_);
}

void ServiceSwitchHost::ShowFailure(MessageIndex step, std::optional<MessageIndex> reason, std::string shellOutput) {
    spokeSinceCommand_ = true;
    context_.send(SwitchFailureAnswer{step, reason, std::move(shellOutput)});
}

void ServiceSwitchHost::ProcessMessages() {}

CommandResult ServiceSwitchHost::Run(const std::string& commandLine) {
    if (!spokeSinceCommand_ && lastStatus_) context_.send(*lastStatus_);
    spokeSinceCommand_ = false;
    return RunMarked(commandLine, context_.commandStartFolder, nullptr, CommandTimeLimitMs, context_.commandMark);
}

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
