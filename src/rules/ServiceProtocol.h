// The conversation between a window (or /LINE) and the Linepick service: small, versioned, bounded binary messages.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "LanguageChoice.h"
#include "SwitchExitCode.h"
#include "SwitchSequence.h"

namespace linepick {

// Every message starts with this version byte, then its kind byte; numbers are little-endian. A message of another
// version is no message: the service closes the pipe, and a client goes on as when no service answers.
// Version 2: the end of a switch comes with the marks of the reading that decided it.
inline constexpr std::uint8_t ProtocolVersion = 2;

// A request is one message of at most this many bytes; a longer one is no request.
inline constexpr std::size_t MaxRequestBytes = 6;
// Bounds of what one answer carries: the encoders cut longer texts (captions and arguments keep their start, the
// shell's words their end, never splitting a UTF-8 character); the decoders refuse anything beyond them.
inline constexpr std::size_t MaxServiceLines = 1000;
inline constexpr std::size_t MaxCaptionBytes = 240;
inline constexpr std::size_t MaxArgumentBytes = std::size_t{8} * 1024;
inline constexpr std::size_t MaxShellOutputBytes = std::size_t{16} * 1024;
inline constexpr std::size_t MaxAnswerBytes = std::size_t{256} * 1024;
// A client that has sent no whole request this long after connecting is let go.
inline constexpr unsigned RequestWaitMs = 5000;

// "The lines", or "switch to line n" (n as in /LINE:n, 1-based; the service answers a number that names no line
// with SwitchEnd::NoSuchLine).
enum class RequestKind : std::uint8_t { Lines = 0x01, Switch = 0x02 };
struct ServiceRequest {
    RequestKind kind = RequestKind::Lines;
    std::uint32_t line = 0;  // Switch only
    bool operator==(const ServiceRequest&) const = default;
};

std::vector<std::uint8_t> EncodeRequest(const ServiceRequest& request);
// Nothing for anything that is not exactly one request of this version.
std::optional<ServiceRequest> DecodeRequest(std::span<const std::uint8_t> message);

// How the service's Linepick.ini loaded.
enum class ServiceLinesLoad : std::uint8_t { Loaded = 0, Unreadable = 1, NoLines = 2 };
struct ServiceLine {
    std::string caption;  // UTF-8, at most MaxCaptionBytes
    bool marked = false;  // the connection is on this line now
    bool operator==(const ServiceLine&) const = default;
};
// The answer to "the lines": at most MaxServiceLines, in line order (a line's number is its index + 1).
struct LinesAnswer {
    ServiceLinesLoad load = ServiceLinesLoad::Unreadable;
    std::vector<ServiceLine> lines;
    bool operator==(const LinesAnswer&) const = default;
};

std::vector<std::uint8_t> EncodeLinesAnswer(const LinesAnswer& answer);
std::optional<LinesAnswer> DecodeLinesAnswer(std::span<const std::uint8_t> message);

// The answer to a switch: each status the switch shows, in order, then (when the switch read the network) the
// marks of the reading that decided it, then one SwitchEnd.
struct SwitchStatusAnswer {
    MessageIndex message = MsgCaption;
    std::string argument;  // UTF-8, at most MaxArgumentBytes
    bool operator==(const SwitchStatusAnswer&) const = default;
};
struct SwitchFailureAnswer {
    MessageIndex step = MsgCaption;
    std::optional<MessageIndex> reason;
    std::string shellOutput;  // UTF-8, its last MaxShellOutputBytes at most
    bool operator==(const SwitchFailureAnswer&) const = default;
};
// Which of the service's lines carry the mark after the switch (one per line, at most MaxServiceLines).
struct SwitchMarksAnswer {
    std::vector<bool> marked;
    bool operator==(const SwitchMarksAnswer&) const = default;
};
// How a switch asked of the service ended. The values are the wire's, fixed whatever SwitchOutcome becomes.
enum class SwitchEnd : std::uint8_t {
    Finished = 0,
    GatewayFailed = 1,
    DnsFailed = 2,
    NoConnectionToChange = 3,
    ShellDidNotFinish = 4,
    ValueRefused = 5,
    // The service was stopped during the switch: the command running then ended, no further one started, so the
    // line may be set only in part.
    ServiceStopped = 6,
    TrafficElsewhere = 7,
    // The number names no line of the service's Linepick.ini: no command ran.
    NoSuchLine = 0x40,
    // The service stopped before the switch could start: no command ran.
    NotRun = 0x41,
    // Someone else made the name of the switch's lock or command mark first: no command ran.
    NamesTaken = 0x42,
};
using SwitchAnswer = std::variant<SwitchStatusAnswer, SwitchFailureAnswer, SwitchMarksAnswer, SwitchEnd>;

std::vector<std::uint8_t> EncodeSwitchAnswer(const SwitchAnswer& answer);
std::optional<SwitchAnswer> DecodeSwitchAnswer(std::span<const std::uint8_t> message);

SwitchEnd SwitchEndOf(SwitchOutcome outcome);
// The exit code of "/LINE:n" for a switch the service ran.
ExitCode ExitCodeOf(SwitchEnd end);

}  // namespace linepick
