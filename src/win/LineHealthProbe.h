// The line health probes on a thread of their own: each line's router asked by ICMP echo, and the internet through
// the marked line by a DNS question. The window asks for a round and takes the findings when they are posted; the
// check after a switch is waited for while the window answers its messages.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Handles.h"
#include "LineConfig.h"
#include "RouterHealth.h"

namespace linepick {

struct ProbeRequest {
    std::vector<ConfiguredLine> lines;
    // The line whose internet is checked (the marked one; after a switch, the new one); nothing checks none.
    std::optional<std::size_t> internetLine;
    std::string checkName;
    // Routers: every line's (a round), or only internetLine's (the check after a switch, which asks the DNS server
    // again until InternetCheckLimitMs).
    bool afterSwitch = false;
};

struct EchoFinding {
    EchoOutcome outcome = EchoOutcome::NoReply;
    std::uint32_t roundTripMs = 0;
    std::uint64_t sentAtMs = 0;
};

struct ProbeFindings {
    bool afterSwitch = false;
    // One per line of the request; nothing for a line not asked (no gateway, or not the switch's line).
    std::vector<std::optional<EchoFinding>> echoes;
    std::optional<std::size_t> internetLine;
    std::optional<bool> internetAnswers;
    std::string dnsServer;  // the server asked, dotted; empty when the system's resolver was
};

class LineHealthProbe {
public:
    LineHealthProbe() = default;
    LineHealthProbe(const LineHealthProbe&) = delete;
    LineHealthProbe& operator=(const LineHealthProbe&) = delete;
    // Tells the thread to stop; a probe under way ends within its limit, with nobody to tell.
    ~LineHealthProbe();

    // Starts the thread, which posts message to window when findings are there. False when it cannot be started.
    bool Start(HWND window, UINT message);
    // Asks for a round; false when one is already asked for or under way (the round is not repeated).
    bool Ask(ProbeRequest request);
    bool Busy() const;
    // The findings of the last round, once.
    std::optional<ProbeFindings> Take();

    // After a switch: asks for the check of request and waits (answering window's messages) up to limitMs for it.
    // Nothing when it did not end in time or the window went.
    // keepWaiting false (a close asked for) ends the wait sooner.
    std::optional<ProbeFindings> CheckAndWait(HWND window, ProbeRequest request, DWORD limitMs,
                                              const std::function<bool()>& keepWaiting);

private:
    struct Job;
    static DWORD WINAPI Run(void* parameter);
    std::shared_ptr<Job> job_;
    UniqueHandle thread_;
};

}  // namespace linepick
