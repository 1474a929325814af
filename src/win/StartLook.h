// The look at start (the service, else the network) on a thread of its own, so the window paints and answers while
// a silent service keeps it waiting.
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <optional>

#include "ConfiguredLines.h"
#include "Handles.h"
#include "ServiceLineSource.h"

namespace linepick {

class StartLook {
public:
    using Look = std::function<StartFindings(const ConfiguredLines& configured)>;

    StartLook() = default;
    StartLook(const StartLook&) = delete;
    StartLook& operator=(const StartLook&) = delete;

    // Runs look over a copy of configured on a new thread, then posts message to window. False when no thread could
    // be started: the findings are then already there, looked for on this thread.
    bool Start(const Look& look, const ConfiguredLines& configured, HWND window, UINT message);
    bool Started() const { return job_ != nullptr; }
    // Whether findings are still to come (neither taken nor given up).
    bool Running() const;
    // Waits up to limitMs for the findings while window handles its messages; true once they are there.
    bool WaitHandlingMessages(HWND window, DWORD limitMs) const;
    // The findings, once: nothing while the look runs, or after they were taken.
    std::optional<StartFindings> Take();
    // The findings, should they still come, are not wanted.
    void Abandon() { taken_ = true; }

private:
    struct Job;
    static DWORD WINAPI RunLook(void* parameter);
    std::shared_ptr<Job> job_;
    bool taken_ = false;
};

}  // namespace linepick
