// The probe thread: waits for a request, runs it with the echo and DNS calls it loads itself, leaves the findings
// for the window and wakes it.
#include "LineHealthProbe.h"

#include <algorithm>
#include <utility>

#include "AdapterTable.h"
#include "DnsAsk.h"
#include "EchoTargets.h"
#include "GatewayEcho.h"
#include "Ipv4Address.h"
#include "MessagePump.h"

namespace linepick {

// Shared by the window and the thread: a thread in the middle of an echo may outlive the window.
struct LineHealthProbe::Job {
    SRWLOCK lock = SRWLOCK_INIT;
    UniqueHandle wake;        // auto-reset: a request or the stop is there
    UniqueHandle switchDone;  // manual-reset: the check after a switch has its findings
    HWND window = nullptr;
    UINT message = 0;
    bool stop = false;
    bool busy = false;
    std::optional<ProbeRequest> request;
    std::optional<ProbeFindings> findings;
    std::optional<ProbeFindings> switchFindings;
};

namespace {

class Locked {
public:
    explicit Locked(SRWLOCK& lock) : lock_(lock) { ::AcquireSRWLockExclusive(&lock_); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
    ~Locked() { ::ReleaseSRWLockExclusive(&lock_); }

private:
    SRWLOCK& lock_;
};

// The internet through line: its first DNS server when it has one that is an address, else the system's resolver.
// After a switch the question is asked again until InternetCheckLimitMs.
void CheckInternet(const ProbeRequest& request, std::size_t line, const DnsAsk& dns, ProbeFindings& findings) {
    const std::optional<std::uint32_t> server = ParseIpv4(request.lines[line].dns1);
    findings.internetLine = line;
    findings.dnsServer = server ? FormatIpv4(*server) : std::string();
    const DWORD start = ::GetTickCount();
    for (;;) {
        const bool answered = server ? dns.AskServer(*server, request.checkName, DnsAskLimitMs)
                                     : dns.AskSystem(request.checkName);
        findings.internetAnswers = answered;
        if (answered || !request.afterSwitch) return;
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed + DnsAskLimitMs > InternetCheckLimitMs) return;
        // A closed port answers at once: wait out the ask's time before the next, so the check keeps its length.
        if (elapsed % DnsAskLimitMs < DnsAskLimitMs / 2) ::Sleep(DnsAskLimitMs / 2);
    }
}

ProbeFindings RunRequest(const ProbeRequest& request, const GatewayEcho& echo, const DnsAsk& dns) {
    ProbeFindings findings;
    findings.afterSwitch = request.afterSwitch;
    findings.echoes.resize(request.lines.size());
    const std::vector<EchoTarget> targets = EchoTargetsOf(request.lines, AdapterTable().Read().adapters);
    for (std::size_t line = 0; line < targets.size(); ++line) {
        if (request.afterSwitch && request.internetLine != line) continue;
        const EchoTarget& target = targets[line];
        if (!target.gateway) continue;
        EchoFinding finding;
        finding.sentAtMs = ::GetTickCount64();
        finding.outcome = !target.onConnectedNetwork ? EchoOutcome::NotOnLink
                                                     : echo.Ask(*target.gateway, EchoLimitMs, finding.roundTripMs);
        if (!echo.Available()) finding.outcome = EchoOutcome::NoEchoCalls;
        findings.echoes[line] = finding;
    }
    // Only through a line whose router this PC reaches: a line of DNS servers only, or one whose gateway lies on no
    // connected network, is not checked (nothing is sent where the line cannot carry it).
    if (request.internetLine && *request.internetLine < targets.size() &&
        targets[*request.internetLine].onConnectedNetwork) {
        CheckInternet(request, *request.internetLine, dns, findings);
    }
    return findings;
}

}  // namespace

DWORD WINAPI LineHealthProbe::Run(void* parameter) {
    const std::unique_ptr<std::shared_ptr<Job>> handed(static_cast<std::shared_ptr<Job>*>(parameter));
    Job& job = **handed;
    // Loaded here, on the probe's thread, once the window has painted: the start does not pay for them.
    const GatewayEcho echo;
    const DnsAsk dns;
    for (;;) {
        ::WaitForSingleObject(job.wake.Get(), INFINITE);
        std::optional<ProbeRequest> request;
        {
            const Locked locked(job.lock);
            if (job.stop) return 0;
            request = std::exchange(job.request, std::nullopt);
        }
        if (!request) continue;
        ProbeFindings findings;
        try {
            findings = RunRequest(*request, echo, dns);
        } catch (...) {
            findings = ProbeFindings{};  // nothing found: the states stay as they were
            findings.afterSwitch = request->afterSwitch;
        }
        const Locked locked(job.lock);
        job.busy = false;
        if (job.stop) return 0;
        if (findings.afterSwitch) {
            job.switchFindings = std::move(findings);
            ::SetEvent(job.switchDone.Get());
        } else {
            job.findings = std::move(findings);
            ::PostMessageW(job.window, job.message, 0, 0);
        }
    }
}

LineHealthProbe::~LineHealthProbe() {
    if (!job_) return;
    const Locked locked(job_->lock);
    job_->stop = true;
    ::SetEvent(job_->wake.Get());
}

bool LineHealthProbe::Start(HWND window, UINT message) {
    if (job_) return true;
    auto job = std::make_shared<Job>();
    job->wake.Reset(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    job->switchDone.Reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!job->wake || !job->switchDone) return false;
    job->window = window;
    job->message = message;
    auto handed = std::make_unique<std::shared_ptr<Job>>(job);
    thread_.Reset(::CreateThread(nullptr, 0, Run, handed.get(), 0, nullptr));
    if (!thread_) return false;
    static_cast<void>(handed.release());  // the thread owns its share now
    job_ = std::move(job);
    return true;
}

bool LineHealthProbe::Ask(ProbeRequest request) {
    if (!job_) return false;
    const Locked locked(job_->lock);
    if (job_->busy) return false;
    job_->busy = true;
    if (request.afterSwitch) ::ResetEvent(job_->switchDone.Get());
    job_->request = std::move(request);
    ::SetEvent(job_->wake.Get());
    return true;
}

bool LineHealthProbe::Busy() const {
    if (!job_) return false;
    const Locked locked(job_->lock);
    return job_->busy;
}

std::optional<ProbeFindings> LineHealthProbe::Take() {
    if (!job_) return std::nullopt;
    const Locked locked(job_->lock);
    return std::exchange(job_->findings, std::nullopt);
}

std::optional<ProbeFindings> LineHealthProbe::CheckAndWait(HWND window, ProbeRequest request, DWORD limitMs,
                                                           const std::function<bool()>& keepWaiting) {
    request.afterSwitch = true;
    const DWORD start = ::GetTickCount();
    // A round under way ends first (within its limits): the check is asked for as soon as the thread is free.
    while (!Ask(request)) {
        if (!job_ || ::GetTickCount() - start >= limitMs || !::IsWindow(window) || !keepWaiting()) {
            return std::nullopt;
        }
        WaitHandlingMessages(window, nullptr, 50);
    }
    for (;;) {
        const DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= limitMs || !::IsWindow(window) || !keepWaiting()) return std::nullopt;
        // Short waits: a close asked for meanwhile is seen soon.
        if (WaitHandlingMessages(window, job_->switchDone.Get(), std::min<DWORD>(limitMs - elapsed, 100))) break;
    }
    const Locked locked(job_->lock);
    return std::exchange(job_->switchFindings, std::nullopt);
}

}  // namespace linepick
