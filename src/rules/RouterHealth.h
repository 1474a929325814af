// What the echo to a line's router says, kept over the probes: answers (and how fast), silent (and since when), not
// reachable from this PC, or unknown.
#pragma once
#include <cstdint>
#include <optional>

namespace linepick {

// The probes' timing: a round every ProbeIntervalMs while the window is shown, each echo given up after EchoLimitMs
// (a router on the LAN answers within milliseconds).
inline constexpr std::uint32_t ProbeIntervalMs = 5000;
inline constexpr std::uint32_t EchoLimitMs = 1000;
// A DNS question through the marked line is given up after DnsAskLimitMs and asked again; after a switch, the
// internet counts as not answering when no answer came within InternetCheckLimitMs.
inline constexpr std::uint32_t DnsAskLimitMs = 1500;
inline constexpr std::uint32_t InternetCheckLimitMs = 5000;

// One echo's outcome.
enum class EchoOutcome {
    Replied,      // a reply whose status is success
    NoReply,      // timed out, or only replies of another status (unreachable from the PC's own address, ...)
    NotOnLink,    // the gateway lies on no network of a connected connection: not asked
    NoEchoCalls,  // the system has no echo functions
};

enum class RouterState { NotYetAsked, Answers, Silent, NotReachable, Unknown };

struct RouterHealth {
    RouterState state = RouterState::NotYetAsked;
    std::uint32_t roundTripMs = 0;               // Answers: the last reply's time
    std::optional<std::uint64_t> silentSinceMs;  // Silent: when the first unanswered echo since an answer was sent
    bool operator==(const RouterHealth&) const = default;
};

// The health after an echo sent at sentAtMs with outcome (roundTripMs for a reply).
RouterHealth AfterEcho(const RouterHealth& before, EchoOutcome outcome, std::uint64_t sentAtMs,
                       std::uint32_t roundTripMs);

// Whether probes run now: only while the window is shown, not minimised.
constexpr bool ProbesWanted(bool visible, bool minimised) { return visible && !minimised; }

}  // namespace linepick
