// The service's conversation: the bytes of each message, what the decoders refuse, and the cuts of long texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceProtocol.h"
#include "ServiceRequestRule.h"

using namespace linepick;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Concat(Bytes head, const std::string& text) {
    head.insert(head.end(), text.begin(), text.end());
    return head;
}

bool IsWholeUtf8(const std::string& text) {
    std::size_t index = 0;
    while (index < text.size()) {
        const auto lead = static_cast<unsigned char>(text[index]);
        const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
        if (length == 0 || index + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[index + k]) & 0xC0) != 0x80) return false;
        index += length;
    }
    return true;
}

std::string Repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

}  // namespace

TEST(ServiceProtocol, RequestsHaveTheirExactBytesAndComeBack) {
    struct Case {
        const char* name;
        ServiceRequest request;
        Bytes bytes;
    } cases[] = {
        {"the lines", {RequestKind::Lines, 0}, {2, 0x01}},
        {"line 1", {RequestKind::Switch, 1}, {2, 0x02, 1, 0, 0, 0}},
        {"little-endian number", {RequestKind::Switch, 0x04030201}, {2, 0x02, 1, 2, 3, 4}},
        {"largest number (the rule refuses it, not the codec)",
         {RequestKind::Switch, 0xFFFFFFFF},
         {2, 0x02, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeRequest(c.request), c.bytes) << c.name;
        EXPECT_EQ(DecodeRequest(c.bytes), c.request) << c.name;
        EXPECT_LE(c.bytes.size(), MaxRequestBytes) << c.name;
    }
}

TEST(ServiceProtocol, AnythingButOneWholeRequestIsRefused) {
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"version alone", {1}},
        {"the earlier version", {1, 0x01}},
        {"version zero", {0, 0x01}},
        {"unknown kind", {2, 0x03}},
        {"an answer's kind", {2, 0x11}},
        {"lines with a byte more", {2, 0x01, 0}},
        {"switch without its number", {2, 0x02}},
        {"switch with a cut number", {2, 0x02, 1, 0, 0}},
        {"switch with a byte more", {2, 0x02, 1, 0, 0, 0, 0}},
        {"text", {'L', 'I', 'N', 'E', ':', '1'}},
        {"oversized", Bytes(64, 1)},
    };
    for (const auto& c : cases) EXPECT_FALSE(DecodeRequest(c.bytes).has_value()) << c.name;
}

TEST(ServiceProtocol, LinesAnswerHasItsExactBytes) {
    const LinesAnswer answer{ServiceLinesLoad::Loaded, {{"A", false}, {"\xE7\xBA\xBF", true}}};
    const Bytes bytes{2, 0x11, 0, 2, 0, 0, 1, 'A', 1, 3, 0xE7, 0xBA, 0xBF};
    EXPECT_EQ(EncodeLinesAnswer(answer), bytes);
    EXPECT_EQ(DecodeLinesAnswer(bytes), answer);
}

TEST(ServiceProtocol, LinesAnswersComeBackWhole) {
    std::vector<ServiceLine> many;
    for (std::size_t i = 0; i < MaxServiceLines; ++i)
        many.push_back({Repeated("\xE4\xB8\x80", MaxCaptionBytes / 3), i % 7 == 0});
    const LinesAnswer cases[] = {
        {ServiceLinesLoad::Unreadable, {}},
        {ServiceLinesLoad::NoLines, {}},
        {ServiceLinesLoad::Loaded, {{"", true}}},
        {ServiceLinesLoad::Loaded, many},
    };
    for (const auto& answer : cases) {
        const Bytes bytes = EncodeLinesAnswer(answer);
        EXPECT_LE(bytes.size(), MaxAnswerBytes);
        EXPECT_EQ(DecodeLinesAnswer(bytes), answer) << answer.lines.size() << " lines";
    }
}

TEST(ServiceProtocol, LinesAnswerCutsCaptionsAtWholeCharactersAndLinesAtTheBound) {
    struct Case {
        const char* name;
        std::string caption;
        std::size_t keptBytes;
    } cases[] = {
        {"fits exactly", std::string(MaxCaptionBytes, 'a'), MaxCaptionBytes},
        {"ASCII cut", std::string(MaxCaptionBytes + 9, 'a'), MaxCaptionBytes},
        {"three-byte characters end at the bound", Repeated("\xE4\xB8\x80", 100), 240},
        {"a three-byte character across the bound", "a" + Repeated("\xE4\xB8\x80", 100), 238},
        {"a two-byte character across the bound", "a" + Repeated("\xC3\xA9", 200), 239},
        {"a four-byte character across the bound", "ab" + Repeated("\xF0\x9F\x98\x80", 80), 238},
    };
    for (const auto& c : cases) {
        const auto decoded = DecodeLinesAnswer(EncodeLinesAnswer({ServiceLinesLoad::Loaded, {{c.caption, false}}}));
        ASSERT_TRUE(decoded.has_value()) << c.name;
        const std::string& kept = decoded->lines.at(0).caption;
        EXPECT_EQ(kept.size(), c.keptBytes) << c.name;
        EXPECT_EQ(kept, c.caption.substr(0, kept.size())) << c.name;
        EXPECT_TRUE(IsWholeUtf8(kept)) << c.name;
    }
    const auto decoded = DecodeLinesAnswer(EncodeLinesAnswer(
        {ServiceLinesLoad::Loaded, std::vector<ServiceLine>(MaxServiceLines + 5, ServiceLine{"x", false})}));
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(decoded->lines.size(), MaxServiceLines);
}

TEST(ServiceProtocol, LinesAnswerDecoderRefusesBadMessages) {
    const Bytes good{2, 0x11, 0, 1, 0, 1, 2, 'o', 'k'};
    ASSERT_TRUE(DecodeLinesAnswer(good).has_value());
    Bytes tooMany{2, 0x11, 0, 0xE9, 0x03};  // 1001 lines
    for (int i = 0; i < 1001; ++i) tooMany.insert(tooMany.end(), {0, 0});
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"the earlier version", {1, 0x11, 1, 0, 0}},
        {"a status's kind", {2, 0x21, 1, 0, 0}},
        {"a request's kind", {2, 0x01}},
        {"unknown load", {2, 0x11, 3, 0, 0}},
        {"loaded without lines", {2, 0x11, 0, 0, 0}},
        {"no lines with a line", {2, 0x11, 2, 1, 0, 0, 0}},
        {"unreadable with a line", {2, 0x11, 1, 1, 0, 0, 0}},
        {"mark neither 0 nor 1", {2, 0x11, 0, 1, 0, 2, 0}},
        {"caption over the bound", Concat({2, 0x11, 0, 1, 0, 0, 241}, std::string(241, 'a'))},
        {"caption length lies", {2, 0x11, 0, 1, 0, 0, 5, 'a', 'b'}},
        {"count lies", {2, 0x11, 0, 3, 0, 0, 1, 'a'}},
        {"more lines than the bound", tooMany},
        {"a byte more", Concat(good, "!")},
        {"oversized", Bytes(MaxAnswerBytes + 1, 0)},
    };
    for (const auto& c : cases) EXPECT_FALSE(DecodeLinesAnswer(c.bytes).has_value()) << c.name;
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(DecodeLinesAnswer(std::span(good).first(cut)).has_value()) << "cut at " << cut;
}

TEST(ServiceProtocol, SwitchAnswersHaveTheirExactBytesAndComeBack) {
    struct Case {
        const char* name;
        SwitchAnswer answer;
        Bytes bytes;
    } cases[] = {
        {"status without argument", SwitchStatusAnswer{MsgSettingGateway, ""}, {2, 0x21, 1, 0, 0, 0}},
        {"status with argument", SwitchStatusAnswer{MsgWaitingForOtherCopyFor, "12"}, {2, 0x21, 15, 0, 2, 0, '1', '2'}},
        {"last message index",
         SwitchStatusAnswer{static_cast<MessageIndex>(MessageCount - 1), ""},
         {2, 0x21, static_cast<std::uint8_t>(MessageCount - 1), 0, 0, 0}},
        {"failure with reason",
         SwitchFailureAnswer{MsgSettingGateway, MsgShellDidNotFinish, "no"},
         {2, 0x22, 1, 0, 13, 0, 2, 0, 'n', 'o'}},
        {"failure without reason",
         SwitchFailureAnswer{MsgDnsFailed, std::nullopt, ""},
         {2, 0x22, 6, 0, 0xFF, 0xFF, 0, 0}},
        {"marks", SwitchMarksAnswer{{false, true, false}}, {2, 0x24, 3, 0, 0, 1, 0}},
        {"no marks", SwitchMarksAnswer{}, {2, 0x24, 0, 0}},
        {"finished", SwitchEnd::Finished, {2, 0x23, 0}},
        {"service stopped", SwitchEnd::ServiceStopped, {2, 0x23, 6}},
        {"no such line", SwitchEnd::NoSuchLine, {2, 0x23, 0x40}},
        {"not run", SwitchEnd::NotRun, {2, 0x23, 0x41}},
        {"names taken", SwitchEnd::NamesTaken, {2, 0x23, 0x42}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeSwitchAnswer(c.answer), c.bytes) << c.name;
        EXPECT_EQ(DecodeSwitchAnswer(c.bytes), c.answer) << c.name;
    }
    for (const SwitchEnd end : {SwitchEnd::GatewayFailed, SwitchEnd::DnsFailed, SwitchEnd::NoConnectionToChange,
                                SwitchEnd::ShellDidNotFinish, SwitchEnd::ValueRefused, SwitchEnd::TrafficElsewhere})
        EXPECT_EQ(DecodeSwitchAnswer(EncodeSwitchAnswer(end)), SwitchAnswer{end}) << static_cast<int>(end);
}

TEST(ServiceProtocol, SwitchAnswerDecoderRefusesBadMessages) {
    const auto index = static_cast<std::uint8_t>(MessageCount);
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"empty", {}},
        {"the earlier version", {1, 0x23, 0}},
        {"unknown kind", {2, 0x25, 0}},
        {"a lines answer", {2, 0x11, 1, 0, 0}},
        {"status index out of range", {2, 0x21, index, 0, 0, 0}},
        {"status index far out of range", {2, 0x21, 0xFF, 0xFF, 0, 0}},
        {"status argument length lies", {2, 0x21, 1, 0, 3, 0, 'a'}},
        {"status argument over the bound", Concat({2, 0x21, 1, 0, 0x01, 0x20}, std::string(8193, 'a'))},
        {"failure step out of range", {2, 0x22, index, 0, 0xFF, 0xFF, 0, 0}},
        {"failure reason out of range", {2, 0x22, 1, 0, index, 0, 0, 0}},
        {"failure output length lies", {2, 0x22, 1, 0, 0xFF, 0xFF, 9, 0, 'a'}},
        {"failure output over the bound", Concat({2, 0x22, 1, 0, 0xFF, 0xFF, 0x01, 0x40}, std::string(16385, 'a'))},
        {"unknown end", {2, 0x23, 8}},
        {"unknown end past the others", {2, 0x23, 0x43}},
        {"end with a byte more", {2, 0x23, 0, 0}},
        {"end without its value", {2, 0x23}},
        {"status with a byte more", {2, 0x21, 1, 0, 0, 0, 0}},
        {"mark neither 0 nor 1", {2, 0x24, 2, 0, 1, 2}},
        {"marks' count lies", {2, 0x24, 3, 0, 1, 0}},
        {"marks with a byte more", {2, 0x24, 1, 0, 1, 0}},
        {"marks over the bound", Concat({2, 0x24, 0xE9, 0x03}, std::string(1001, '\0'))},
        {"oversized", Bytes(MaxAnswerBytes + 1, 1)},
    };
    for (const auto& c : cases) EXPECT_FALSE(DecodeSwitchAnswer(c.bytes).has_value()) << c.name;
    const Bytes failure{2, 0x22, 1, 0, 13, 0, 2, 0, 'n', 'o'};
    for (std::size_t cut = 0; cut < failure.size(); ++cut)
        EXPECT_FALSE(DecodeSwitchAnswer(std::span(failure).first(cut)).has_value()) << "cut at " << cut;
}

TEST(ServiceProtocol, MarksBeyondTheBoundAreCutToTheLinesAnAnswerLists) {
    const auto marks = DecodeSwitchAnswer(
        EncodeSwitchAnswer(SwitchMarksAnswer{std::vector<bool>(MaxServiceLines + 5, true)}));
    ASSERT_TRUE(marks.has_value());
    EXPECT_EQ(std::get<SwitchMarksAnswer>(*marks).marked, std::vector<bool>(MaxServiceLines, true));
}

TEST(ServiceProtocol, SwitchAnswersCutArgumentsAtTheirStartAndShellWordsAtTheirEnd) {
    const std::string longArgument = "Gateway=" + Repeated("\xE4\xB8\x80", MaxArgumentBytes);
    const auto status = DecodeSwitchAnswer(EncodeSwitchAnswer(SwitchStatusAnswer{MsgValueRefused, longArgument}));
    ASSERT_TRUE(status.has_value());
    const std::string& argument = std::get<SwitchStatusAnswer>(*status).argument;
    EXPECT_LE(argument.size(), MaxArgumentBytes);
    EXPECT_GT(argument.size(), MaxArgumentBytes - 3);
    EXPECT_EQ(argument, longArgument.substr(0, argument.size()));
    EXPECT_TRUE(IsWholeUtf8(argument));

    // The shell's last line says why it failed: that end is what stays.
    const std::string output = Repeated("\xE4\xB8\x80", MaxShellOutputBytes) + "\r\nThe last line.\r\n";
    const auto failure = DecodeSwitchAnswer(EncodeSwitchAnswer(SwitchFailureAnswer{MsgDnsFailed, {}, output}));
    ASSERT_TRUE(failure.has_value());
    const std::string& kept = std::get<SwitchFailureAnswer>(*failure).shellOutput;
    EXPECT_LE(kept.size(), MaxShellOutputBytes);
    EXPECT_GT(kept.size(), MaxShellOutputBytes - 3);
    EXPECT_EQ(kept, output.substr(output.size() - kept.size()));
    EXPECT_TRUE(IsWholeUtf8(kept));
}

TEST(ServiceProtocol, EachSwitchEndHasTheExitCodeOfTheSameSwitchRunDirectly) {
    for (const SwitchOutcome outcome : {SwitchOutcome::Finished, SwitchOutcome::GatewayFailed, SwitchOutcome::DnsFailed,
                                        SwitchOutcome::NoConnectionToChange, SwitchOutcome::ShellDidNotFinish,
                                        SwitchOutcome::ValueRefused, SwitchOutcome::TrafficElsewhere})
        EXPECT_EQ(ExitCodeOf(SwitchEndOf(outcome)), ExitCodeOf(outcome)) << static_cast<int>(outcome);
    // Only the service's stop ends its switch early: that is not a window's close (9), it is its own code.
    EXPECT_EQ(SwitchEndOf(SwitchOutcome::StoppedByClose), SwitchEnd::ServiceStopped);
    EXPECT_EQ(ExitCodeOf(SwitchEnd::ServiceStopped), ExitCode::ServiceStoppedMidSwitch);
    EXPECT_EQ(ExitCodeOf(SwitchEnd::NoSuchLine), ExitCode::NoLine);
    EXPECT_EQ(ExitCodeOf(SwitchEnd::NotRun), ExitCode::NotRun);
}

TEST(ServiceRequestRule, ALineNumberCountsFromOneAmongTheServicesOwnLines) {
    using Kind = ServiceAction::Kind;
    struct Case {
        const char* name;
        ServiceRequest request;
        std::size_t lineCount;
        ServiceAction action;
    } cases[] = {
        {"the lines", {RequestKind::Lines, 0}, 3, {Kind::AnswerLines, 0}},
        {"the lines of a file without lines", {RequestKind::Lines, 7}, 0, {Kind::AnswerLines, 0}},
        {"first line", {RequestKind::Switch, 1}, 3, {Kind::Switch, 0}},
        {"last line", {RequestKind::Switch, 3}, 3, {Kind::Switch, 2}},
        {"line zero", {RequestKind::Switch, 0}, 3, {Kind::NoSuchLine, 0}},
        {"one past the end", {RequestKind::Switch, 4}, 3, {Kind::NoSuchLine, 0}},
        {"largest number", {RequestKind::Switch, 0xFFFFFFFF}, 3, {Kind::NoSuchLine, 0}},
        {"a file without lines", {RequestKind::Switch, 1}, 0, {Kind::NoSuchLine, 0}},
        {"past the lines an answer lists", {RequestKind::Switch, 1200}, 1500, {Kind::Switch, 1199}},
    };
    for (const auto& c : cases) EXPECT_EQ(ActionFor(c.request, c.lineCount), c.action) << c.name;
}
