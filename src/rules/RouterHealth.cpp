// The router's health from one echo to the next.
#include "RouterHealth.h"

namespace linepick {

RouterHealth AfterEcho(const RouterHealth& before, EchoOutcome outcome, std::uint64_t sentAtMs,
                       std::uint32_t roundTripMs) {
    RouterHealth after;
    switch (outcome) {
    case EchoOutcome::Replied:
        after.state = RouterState::Answers;
        after.roundTripMs = roundTripMs;
        break;
    case EchoOutcome::NoReply:
        after.state = RouterState::Silent;
        // Silent since the first echo that went unanswered, however many followed.
        after.silentSinceMs = before.state == RouterState::Silent && before.silentSinceMs ? before.silentSinceMs
                                                                                          : sentAtMs;
        break;
    case EchoOutcome::NotOnLink:
        after.state = RouterState::NotReachable;
        break;
    case EchoOutcome::NoEchoCalls:
        after.state = RouterState::Unknown;
        break;
    }
    return after;
}

}  // namespace linepick
