// Fuzzing the decoders of the service's conversation: whatever bytes arrive, a decoded message is exactly the bytes
// its encoder makes, within the bounds.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "ServiceProtocol.h"
#include "ServiceRequestRule.h"

using namespace linepick;
using namespace linepick::fuzz;

namespace {

std::string_view AsText(std::span<const std::uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> message(data, size);
    const std::vector<std::uint8_t> same(message.begin(), message.end());

    if (const auto request = DecodeRequest(message)) {
        Require(size <= MaxRequestBytes, "a request is within its bound", AsText(message));
        Require(EncodeRequest(*request) == same, "a decoded request encodes to its own bytes", AsText(message));
        const ServiceAction action = ActionFor(*request, 3);
        if (action.kind == ServiceAction::Kind::Switch)
            Require(action.lineIndex < 3 && action.lineIndex + 1 == request->line, "a switch names a line there is",
                    AsText(message));
    }

    if (const auto lines = DecodeLinesAnswer(message)) {
        Require(lines->lines.size() <= MaxServiceLines, "no more lines than the bound", AsText(message));
        for (const ServiceLine& line : lines->lines)
            Require(line.caption.size() <= MaxCaptionBytes, "captions within their bound", AsText(message));
        Require((lines->load == ServiceLinesLoad::Loaded) == !lines->lines.empty(), "lines come with a loaded file",
                AsText(message));
        Require(EncodeLinesAnswer(*lines) == same, "a decoded lines answer encodes to its own bytes", AsText(message));
    }

    if (const auto answer = DecodeSwitchAnswer(message)) {
        if (const auto* status = std::get_if<SwitchStatusAnswer>(&*answer)) {
            Require(status->message >= 0 && status->message < MessageCount, "a status has a message there is",
                    AsText(message));
            Require(status->argument.size() <= MaxArgumentBytes, "an argument within its bound", AsText(message));
        }
        if (const auto* failure = std::get_if<SwitchFailureAnswer>(&*answer)) {
            Require(failure->step >= 0 && failure->step < MessageCount, "a failure has a step there is",
                    AsText(message));
            Require(!failure->reason || (*failure->reason >= 0 && *failure->reason < MessageCount),
                    "a failure's reason is a message there is", AsText(message));
            Require(failure->shellOutput.size() <= MaxShellOutputBytes, "shell words within their bound",
                    AsText(message));
        }
        if (const auto* marks = std::get_if<SwitchMarksAnswer>(&*answer))
            Require(marks->marked.size() <= MaxServiceLines, "no more marks than the lines an answer lists",
                    AsText(message));
        Require(EncodeSwitchAnswer(*answer) == same, "a decoded switch answer encodes to its own bytes",
                AsText(message));
    }
    return 0;
}
