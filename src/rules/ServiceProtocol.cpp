// The conversation's messages to bytes and back; every decoder takes exactly one whole message or nothing.
#include "ServiceProtocol.h"

#include <type_traits>
#include <utility>

namespace linepick {

namespace {

enum AnswerKind : std::uint8_t {
    LinesKind = 0x11,
    StatusKind = 0x21,
    FailureKind = 0x22,
    EndKind = 0x23,
    MarksKind = 0x24,
};
// A failure without a reason carries this in the reason's place.
constexpr std::uint16_t NoReason = 0xFFFF;

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// At most limit bytes of text's start, ending before a character that would not fit whole.
std::string_view KeptStart(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && IsContinuationByte(text[end])) --end;
    return text.substr(0, end);
}

// At most limit bytes of text's end, starting after a character that would not fit whole.
std::string_view KeptEnd(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t start = text.size() - limit;
    while (start < text.size() && IsContinuationByte(text[start])) ++start;
    return text.substr(start);
}

class Writer {
public:
    explicit Writer(std::uint8_t kind) : bytes_{ProtocolVersion, kind} {}
    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void U16(std::uint16_t value) {
        U8(static_cast<std::uint8_t>(value & 0xFF));
        U8(static_cast<std::uint8_t>(value >> 8));
    }
    void U32(std::uint32_t value) {
        U16(static_cast<std::uint16_t>(value & 0xFFFF));
        U16(static_cast<std::uint16_t>(value >> 16));
    }
    void Bytes(std::string_view text) { bytes_.insert(bytes_.end(), text.begin(), text.end()); }
    std::vector<std::uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// Reads a message front to back; once anything is missing it stays failed, so a caller checks once at the end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> message) : rest_(message) {}
    // The version and kind; false for another version or kind.
    bool Header(std::uint8_t kind) { return U8() == ProtocolVersion && U8() == kind && ok_; }
    std::uint8_t U8() {
        if (rest_.empty()) {
            ok_ = false;
            return 0;
        }
        const std::uint8_t value = rest_.front();
        rest_ = rest_.subspan(1);
        return value;
    }
    std::uint16_t U16() {
        const std::uint16_t low = U8();
        return static_cast<std::uint16_t>(low | (U8() << 8));
    }
    std::uint32_t U32() {
        const std::uint32_t low = U16();
        return low | (static_cast<std::uint32_t>(U16()) << 16);
    }
    std::string Bytes(std::size_t count) {
        if (!ok_ || rest_.size() < count) {
            ok_ = false;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(rest_.data()), count);
        rest_ = rest_.subspan(count);
        return text;
    }
    bool Ok() const { return ok_; }
    // Everything read, nothing missing and nothing left over.
    bool Whole() const { return ok_ && rest_.empty(); }

private:
    std::span<const std::uint8_t> rest_;
    bool ok_ = true;
};

std::optional<MessageIndex> MessageFromWire(std::uint16_t value) {
    if (value >= MessageCount) return std::nullopt;
    return static_cast<MessageIndex>(value);
}

std::optional<SwitchEnd> SwitchEndFromWire(std::uint8_t value) {
    switch (static_cast<SwitchEnd>(value)) {
    case SwitchEnd::Finished:
    case SwitchEnd::GatewayFailed:
    case SwitchEnd::DnsFailed:
    case SwitchEnd::NoConnectionToChange:
    case SwitchEnd::ShellDidNotFinish:
    case SwitchEnd::ValueRefused:
    case SwitchEnd::ServiceStopped:
    case SwitchEnd::TrafficElsewhere:
    case SwitchEnd::NoSuchLine:
    case SwitchEnd::NotRun:
    case SwitchEnd::NamesTaken:
        return static_cast<SwitchEnd>(value);
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::uint8_t> EncodeRequest(const ServiceRequest& request) {
    Writer writer(static_cast<std::uint8_t>(request.kind));
    if (request.kind == RequestKind::Switch) writer.U32(request.line);
    return writer.Take();
}

std::optional<ServiceRequest> DecodeRequest(std::span<const std::uint8_t> message) {
    if (message.size() > MaxRequestBytes) return std::nullopt;
    Reader reader(message);
    if (reader.U8() != ProtocolVersion) return std::nullopt;
    ServiceRequest request;
    switch (reader.U8()) {
    case static_cast<std::uint8_t>(RequestKind::Lines):
        request.kind = RequestKind::Lines;
        break;
    case static_cast<std::uint8_t>(RequestKind::Switch):
        request.kind = RequestKind::Switch;
        request.line = reader.U32();
        break;
    default:
        return std::nullopt;
    }
    if (!reader.Whole()) return std::nullopt;
    return request;
}

std::vector<std::uint8_t> EncodeLinesAnswer(const LinesAnswer& answer) {
    Writer writer(LinesKind);
    writer.U8(static_cast<std::uint8_t>(answer.load));
    const std::size_t count = answer.lines.size() < MaxServiceLines ? answer.lines.size() : MaxServiceLines;
    writer.U16(static_cast<std::uint16_t>(count));
    for (std::size_t index = 0; index < count; ++index) {
        const ServiceLine& line = answer.lines[index];
        const std::string_view caption = KeptStart(line.caption, MaxCaptionBytes);
        writer.U8(line.marked ? 1 : 0);
        writer.U8(static_cast<std::uint8_t>(caption.size()));
        writer.Bytes(caption);
    }
    return writer.Take();
}

std::optional<LinesAnswer> DecodeLinesAnswer(std::span<const std::uint8_t> message) {
    if (message.size() > MaxAnswerBytes) return std::nullopt;
    Reader reader(message);
    if (!reader.Header(LinesKind)) return std::nullopt;
    LinesAnswer answer;
    const std::uint8_t load = reader.U8();
    if (load > static_cast<std::uint8_t>(ServiceLinesLoad::NoLines)) return std::nullopt;
    answer.load = static_cast<ServiceLinesLoad>(load);
    const std::uint16_t count = reader.U16();
    // Lines come exactly with a file that gave some.
    if (count > MaxServiceLines || (count > 0) != (answer.load == ServiceLinesLoad::Loaded)) return std::nullopt;
    for (std::uint16_t index = 0; index < count; ++index) {
        const std::uint8_t marked = reader.U8();
        const std::uint8_t length = reader.U8();
        if (marked > 1 || length > MaxCaptionBytes) return std::nullopt;
        std::string caption = reader.Bytes(length);
        if (!reader.Ok()) return std::nullopt;
        answer.lines.push_back({std::move(caption), marked == 1});
    }
    if (!reader.Whole()) return std::nullopt;
    return answer;
}

std::vector<std::uint8_t> EncodeSwitchAnswer(const SwitchAnswer& answer) {
    return std::visit(
        [](const auto& part) {
            using Part = std::decay_t<decltype(part)>;
            if constexpr (std::is_same_v<Part, SwitchStatusAnswer>) {
                Writer writer(StatusKind);
                const std::string_view argument = KeptStart(part.argument, MaxArgumentBytes);
                writer.U16(static_cast<std::uint16_t>(part.message));
                writer.U16(static_cast<std::uint16_t>(argument.size()));
                writer.Bytes(argument);
                return writer.Take();
            } else if constexpr (std::is_same_v<Part, SwitchFailureAnswer>) {
                Writer writer(FailureKind);
                const std::string_view output = KeptEnd(part.shellOutput, MaxShellOutputBytes);
                writer.U16(static_cast<std::uint16_t>(part.step));
                writer.U16(part.reason ? static_cast<std::uint16_t>(*part.reason) : NoReason);
                writer.U16(static_cast<std::uint16_t>(output.size()));
                writer.Bytes(output);
                return writer.Take();
            } else if constexpr (std::is_same_v<Part, SwitchMarksAnswer>) {
                Writer writer(MarksKind);
                const std::size_t count = part.marked.size() < MaxServiceLines ? part.marked.size() : MaxServiceLines;
                writer.U16(static_cast<std::uint16_t>(count));
                for (std::size_t index = 0; index < count; ++index) writer.U8(part.marked[index] ? 1 : 0);
                return writer.Take();
            } else {
                Writer writer(EndKind);
                writer.U8(static_cast<std::uint8_t>(part));
                return writer.Take();
            }
        },
        answer);
}

std::optional<SwitchAnswer> DecodeSwitchAnswer(std::span<const std::uint8_t> message) {
    if (message.size() > MaxAnswerBytes) return std::nullopt;
    Reader reader(message);
    if (reader.U8() != ProtocolVersion) return std::nullopt;
    std::optional<SwitchAnswer> answer;
    switch (reader.U8()) {
    case StatusKind: {
        const std::optional<MessageIndex> shown = MessageFromWire(reader.U16());
        const std::uint16_t length = reader.U16();
        if (!shown || length > MaxArgumentBytes) return std::nullopt;
        answer = SwitchStatusAnswer{*shown, reader.Bytes(length)};
        break;
    }
    case FailureKind: {
        const std::optional<MessageIndex> step = MessageFromWire(reader.U16());
        const std::uint16_t reasonValue = reader.U16();
        const std::optional<MessageIndex> reason = MessageFromWire(reasonValue);
        const std::uint16_t length = reader.U16();
        if (!step || (!reason && reasonValue != NoReason) || length > MaxShellOutputBytes) return std::nullopt;
        answer = SwitchFailureAnswer{*step, reason, reader.Bytes(length)};
        break;
    }
    case MarksKind: {
        const std::uint16_t count = reader.U16();
        if (count > MaxServiceLines) return std::nullopt;
        SwitchMarksAnswer marks;
        for (std::uint16_t index = 0; index < count && reader.Ok(); ++index) {
            const std::uint8_t marked = reader.U8();
            if (marked > 1) return std::nullopt;
            marks.marked.push_back(marked == 1);
        }
        answer = std::move(marks);
        break;
    }
    case EndKind: {
        const std::optional<SwitchEnd> end = SwitchEndFromWire(reader.U8());
        if (!end) return std::nullopt;
        answer = *end;
        break;
    }
    default:
        return std::nullopt;
    }
    if (!reader.Whole()) return std::nullopt;
    return answer;
}

SwitchEnd SwitchEndOf(SwitchOutcome outcome) {
    switch (outcome) {
    case SwitchOutcome::Finished:
        return SwitchEnd::Finished;
    case SwitchOutcome::GatewayFailed:
        return SwitchEnd::GatewayFailed;
    case SwitchOutcome::DnsFailed:
        return SwitchEnd::DnsFailed;
    case SwitchOutcome::NoConnectionToChange:
        return SwitchEnd::NoConnectionToChange;
    case SwitchOutcome::ShellDidNotFinish:
        return SwitchEnd::ShellDidNotFinish;
    case SwitchOutcome::ValueRefused:
        return SwitchEnd::ValueRefused;
    case SwitchOutcome::StoppedByClose:
        // Only the service's stop ends its switch early: its client going away stops nothing.
        return SwitchEnd::ServiceStopped;
    case SwitchOutcome::TrafficElsewhere:
        return SwitchEnd::TrafficElsewhere;
    }
    // Not reached: every outcome is listed above.
    return SwitchEnd::GatewayFailed;
}

ExitCode ExitCodeOf(SwitchEnd end) {
    switch (end) {
    case SwitchEnd::Finished:
        return ExitCode::Finished;
    case SwitchEnd::GatewayFailed:
        return ExitCode::GatewayFailed;
    case SwitchEnd::DnsFailed:
        return ExitCode::DnsFailed;
    case SwitchEnd::NoConnectionToChange:
        return ExitCode::NoConnectionToChange;
    case SwitchEnd::ShellDidNotFinish:
        return ExitCode::ShellDidNotFinish;
    case SwitchEnd::ValueRefused:
        return ExitCode::ValueRefused;
    case SwitchEnd::ServiceStopped:
        return ExitCode::ServiceStoppedMidSwitch;
    case SwitchEnd::TrafficElsewhere:
        return ExitCode::TrafficElsewhere;
    case SwitchEnd::NoSuchLine:
        return ExitCode::NoLine;
    case SwitchEnd::NotRun:
        return ExitCode::NotRun;
    case SwitchEnd::NamesTaken:
        return ExitCode::SwitchNamesTaken;
    }
    // Not reached: every end is listed above.
    return ExitCode::GatewayFailed;
}

}  // namespace linepick
