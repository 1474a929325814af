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
    // The thread's end is what the window waits on; the message only wakes it.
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
    auto handed = std::make_unique<std::shared_ptr<Job>>(job_);
    thread_.Reset(::CreateThread(nullptr, 0, RunLook, handed.get(), 0, nullptr));
    if (thread_) {
        static_cast<void>(handed.release());  // the thread owns its share now
        return true;
    }
    job_->findings = look(configured);
    return false;
}

bool StartLook::Running() const {
    return !taken_ && thread_ && ::WaitForSingleObject(thread_.Get(), 0) == WAIT_TIMEOUT;
}

bool StartLook::WaitHandlingMessages(HWND window, DWORD limitMs) const {
    const DWORD start = ::GetTickCount();
    // A window closed meanwhile ends the wait at once (the program's wait for the end of a quit does not hold it).
    while (Running() && ::IsWindow(window)) {
        const DWORD elapsed = ::GetTickCount() - start;  // unsigned difference: safe across the wrap
        if (elapsed >= limitMs) return false;
        const HANDLE thread = thread_.Get();
        const DWORD result = ::MsgWaitForMultipleObjects(1, &thread, FALSE, limitMs - elapsed, QS_ALLINPUT);
        if (result == WAIT_OBJECT_0) break;
        if (result != WAIT_OBJECT_0 + 1) return false;  // time-out or failure
        ProcessWaitingMessages(window);
    }
    return !Running();
}

std::optional<StartFindings> StartLook::Take() {
    if (!job_ || taken_ || (thread_ && ::WaitForSingleObject(thread_.Get(), 0) == WAIT_TIMEOUT)) return std::nullopt;
    taken_ = true;
    // The thread has ended: what it wrote is seen here.
    return std::move(job_->findings);
}

}  // namespace linepick
