// The switch's host inside the service: no window; each status goes to the client that asked for the switch.
#pragma once
#include <windows.h>

#include <functional>
#include <optional>
#include <string>

#include "RunningCommandMark.h"
#include "ServiceProtocol.h"
#include "SystemSwitchHost.h"

namespace linepick {

struct ServiceSwitchContext {
    // The system folder (CommandStartFolder), UTF-8.
    std::string commandStartFolder;
    // Signalled when the service is asked to stop: no further command starts then.
    HANDLE stop = nullptr;
    // Hands one status or failure to the client; the switch goes on whether the client takes it or not.
    std::function<void(const SwitchAnswer&)> send;
    // The mark each command holds while it runs, so that a later switch waits for one given up.
    const RunningCommandMark* commandMark = nullptr;
};

class ServiceSwitchHost final : public SystemSwitchHost {
public:
    explicit ServiceSwitchHost(ServiceSwitchContext context);

    void SetLineButtonsEnabled(bool enabled) override;
    void ShowStatus(MessageIndex message, std::string argument) override;
    void ShowFailure(MessageIndex step, std::optional<MessageIndex> reason, std::string shellOutput) override;
    void ProcessMessages() override;
    CommandResult Run(const std::string& commandLine) override;
    void Pause(unsigned milliseconds) override;
    bool StopRequested() override;

private:
    ServiceSwitchContext context_;
    // The last status sent, said again before a command when nothing was sent since the previous one: the client
    // then never waits longer than one command for a word, however often the gateway command runs.
    std::optional<SwitchStatusAnswer> lastStatus_;
    bool spokeSinceCommand_ = false;
};

}  // namespace linepick
