// The look at start on a thread of its own; the window takes the findings when they are posted, or waits for them.
#include "StartLook.h"

#include <utility>

#include "MessagePump.h"

namespace linepick {

// Shared by the window and the thread: a thread held by a silent service may outlive the window.
struct StartLook::Job {
    Look look;
    ConfiguredLines configured;
    HWND window = nullptr;
    UINT message = 0;
    StartFindings findings;
    // Set once findings is written: what the window waits on, and what makes the findings seen on its thread.
    UniqueHandle found{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
};

DWORD WINAPI StartLook::RunLook(void* parameter) {
    const std::unique_ptr<std::shared_ptr<Job>> handed(static_cast<std::shared_ptr<Job>*>(parameter));
    Job& job = **handed;
    // A look that throws finds nothing: the window keeps the file's lines, unmarked.
    try {
        job.findings = job.look(job.configured);
    } catch (...) {
        job.findings = StartFindings{};
        job.findings.fileMarks.assign(job.configured.lines.size(), false);
    }
    ::SetEvent(job.found.Get());
    ::PostMessageW(job.window, job.message, 0, 0);
    return 0;
}

bool StartLook::Start(const Look& look, const ConfiguredLines& configured, HWND window, UINT message) {
    job_ = std::make_shared<Job>();
    job_->look = look;
    job_->configured = configured;
    job_->window = window;
    job_->message = message;
    taken_ = false;
    if (job_->found) {
        auto handed = std::make_unique<std::shared_ptr<Job>>(job_);
        const UniqueHandle thread(::CreateThread(nullptr, 0, RunLook, handed.get(), 0, nullptr));
        if (thread) {
            static_cast<void>(handed.release());  // the thread owns its share now
            return true;
        }
    }
    job_->findings = look(configured);
    job_->found.Reset();
    return false;
}

bool StartLook::Running() const {
    return job_ && !taken_ && job_->found && ::WaitForSingleObject(job_->found.Get(), 0) == WAIT_TIMEOUT;
}

bool StartLook::WaitHandlingMessages(HWND window, DWORD limitMs) const {
    const DWORD start = ::GetTickCount();
    // A window closed meanwhile ends the wait at once (the program's wait for the end of a quit does not hold it).
    while (Running() && ::IsWindow(window)) {
        const DWORD elapsed = ::GetTickCount() - start;  // unsigned difference: safe across the wrap
        if (elapsed >= limitMs) return false;
        const HANDLE found = job_->found.Get();
        const DWORD result = ::MsgWaitForMultipleObjects(1, &found, FALSE, limitMs - elapsed, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0) break;
        if (result != WAIT_OBJECT_0 + 1) return false;  // time-out or failure
        ProcessWaitingMessages(window);
    }
    return !Running();
}

std::optional<StartFindings> StartLook::Take() {
    if (!job_ || taken_ || Running()) return std::nullopt;
    taken_ = true;
    return std::move(job_->findings);
}

}  // namespace linepick
