// The service's pipe under Wine: its descriptor against a standard user's token, and the conversation with a
// server on a pipe of the test's own (its lines from its own folder, bad and silent clients, a stop, the lock).
#include <gtest/gtest.h>

#include <windows.h>

#include <aclapi.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Handles.h"
#include "RestrictedToken.h"
#include "RunningCommandMark.h"
#include "ScratchFolder.h"
#include "SecurityDescriptorText.h"
#include "ServicePipe.h"
#include "ServicePipeServer.h"
#include "ServiceProtocol.h"
#include "SwitchLock.h"

using namespace linepick;
using linepick::test::RestrictedImpersonationToken;
using linepick::test::ScratchFolder;

namespace {

constexpr DWORD Generous = 30000;

// The Windows thread of the build's runtime (it has no std::thread): runs work, and is waited for by its handle.
UniqueHandle RunOnThread(std::function<void()>& work) {
    return UniqueHandle(::CreateThread(
        nullptr, 0,
        [](void* parameter) -> DWORD {
            (*static_cast<std::function<void()>*>(parameter))();
            return 0;
        },
        &work, 0, nullptr));
}

UniqueHandle FullImpersonationToken() {
    UniqueHandle own;
    if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ALL_ACCESS, own.Receive())) return {};
    UniqueHandle impersonation;
    if (!::DuplicateToken(own.Get(), SecurityImpersonation, impersonation.Receive())) return {};
    return impersonation;
}

// Nothing when the check itself failed (a descriptor without owner or group, say).
std::optional<bool> Granted(PSECURITY_DESCRIPTOR descriptor, HANDLE token, DWORD wanted) {
    GENERIC_MAPPING mapping{FILE_GENERIC_READ, FILE_GENERIC_WRITE, FILE_GENERIC_EXECUTE, FILE_ALL_ACCESS};
    PRIVILEGE_SET privileges{};
    DWORD privilegesSize = sizeof privileges;
    DWORD granted = 0;
    BOOL status = FALSE;
    if (!::AccessCheck(descriptor, token, wanted, &mapping, &privileges, &privilegesSize, &granted, &status))
        return std::nullopt;
    return status != FALSE;
}

struct AccessCase {
    const char* name;
    DWORD wanted;
    bool standardUser;
    bool administrator;
};
const AccessCase AccessCases[] = {
    {"read", FILE_GENERIC_READ, true, true},
    {"write a request", FILE_WRITE_DATA | FILE_WRITE_ATTRIBUTES | SYNCHRONIZE, true, true},
    {"read and write, as a client opens it", FILE_GENERIC_READ | (FILE_GENERIC_WRITE & ~FILE_CREATE_PIPE_INSTANCE),
     true, true},
    {"create an instance", FILE_CREATE_PIPE_INSTANCE, false, true},
    {"change the descriptor", WRITE_DAC, false, true},
    {"take ownership", WRITE_OWNER, false, true},
    {"everything", FILE_ALL_ACCESS, false, true},
};

void ExpectAccess(PSECURITY_DESCRIPTOR descriptor, const char* what) {
    const UniqueHandle standardUser = RestrictedImpersonationToken();
    const UniqueHandle administrator = FullImpersonationToken();
    ASSERT_TRUE(standardUser && administrator);
    for (const auto& c : AccessCases) {
        EXPECT_EQ(Granted(descriptor, standardUser.Get(), c.wanted), std::optional(c.standardUser))
            << what << ": " << c.name;
        EXPECT_EQ(Granted(descriptor, administrator.Get(), c.wanted), std::optional(c.administrator))
            << what << ": " << c.name;
    }
}

std::wstring TestPipeName() {
    static int counter = 0;
    return L"\\\\.\\pipe\\LinepickServiceTest." + std::to_wstring(::GetCurrentProcessId()) + L"." +
           std::to_wstring(++counter);
}

// A client end of the pipe: overlapped, so every read is bounded.
class Client {
public:
    explicit Client(const std::wstring& name) {
        const ULONGLONG start = ::GetTickCount64();
        for (;;) {
            pipe_.Reset(::CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_OVERLAPPED, nullptr));
            if (pipe_ || ::GetLastError() != ERROR_PIPE_BUSY || ::GetTickCount64() - start > Generous) break;
            ::WaitNamedPipeW(name.c_str(), 1000);
        }
        DWORD mode = PIPE_READMODE_MESSAGE;
        if (pipe_) ::SetNamedPipeHandleState(pipe_.Get(), &mode, nullptr, nullptr);
        done_.Reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    }
    bool Connected() const { return static_cast<bool>(pipe_); }

    bool Send(const std::vector<std::uint8_t>& bytes) {
        OVERLAPPED overlapped{};
        overlapped.hEvent = done_.Get();
        DWORD written = 0;
        if (!::WriteFile(pipe_.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &overlapped) &&
            ::GetLastError() != ERROR_IO_PENDING)
            return false;
        return ::GetOverlappedResult(pipe_.Get(), &overlapped, &written, TRUE) && written == bytes.size();
    }

    // The next message; nothing when the server closed the pipe (or nothing came within waitMs: timedOut).
    std::optional<std::vector<std::uint8_t>> Receive(DWORD waitMs = Generous, bool* timedOut = nullptr) {
        std::vector<std::uint8_t> buffer(MaxAnswerBytes);
        OVERLAPPED overlapped{};
        overlapped.hEvent = done_.Get();
        ::ResetEvent(done_.Get());
        DWORD got = 0;
        if (!::ReadFile(pipe_.Get(), buffer.data(), static_cast<DWORD>(buffer.size()), nullptr, &overlapped) &&
            ::GetLastError() != ERROR_IO_PENDING)
            return std::nullopt;
        if (::WaitForSingleObject(done_.Get(), waitMs) != WAIT_OBJECT_0) {
            ::CancelIoEx(pipe_.Get(), &overlapped);
            ::GetOverlappedResult(pipe_.Get(), &overlapped, &got, TRUE);
            if (timedOut) *timedOut = true;
            return std::nullopt;
        }
        if (!::GetOverlappedResult(pipe_.Get(), &overlapped, &got, FALSE)) return std::nullopt;
        buffer.resize(got);
        return buffer;
    }

    std::optional<LinesAnswer> Lines() {
        if (!Send(EncodeRequest({RequestKind::Lines, 0}))) return std::nullopt;
        const auto answer = Receive();
        return answer ? DecodeLinesAnswer(*answer) : std::nullopt;
    }

    // Every answer to a switch up to its end; the end is nothing when the pipe closed before it.
    std::vector<SwitchAnswer> Switch(std::uint32_t line) {
        std::vector<SwitchAnswer> answers;
        if (!Send(EncodeRequest({RequestKind::Switch, line}))) return answers;
        for (;;) {
            const auto message = Receive();
            const auto answer = message ? DecodeSwitchAnswer(*message) : std::nullopt;
            if (!answer) return answers;
            answers.push_back(*answer);
            if (std::holds_alternative<SwitchEnd>(*answer)) return answers;
        }
    }

    void Close() { pipe_.Reset(); }

private:
    UniqueHandle pipe_;
    UniqueHandle done_;
};

std::string Ini(const std::string& firstCaption, const std::string& firstGateway = "203.0.113.1") {
    return "[MAIN]\r\nConnectionName=NoSuchConnectionHere\r\n[1]\r\nText=" + firstCaption +
           "\r\nGateway=" + firstGateway +
           "\r\nDns1=203.0.113.53\r\n[2]\r\nText=Line B\r\nGateway=198.51.100.1\r\nDns1=198.51.100.53\r\n";
}

// A server on a pipe name of the test's own, reading Linepick.ini from a scratch folder.
class ServicePipeTest : public ::testing::Test {
protected:
    void SetUp() override { Start(); }
    void TearDown() override { EXPECT_TRUE(Stop()); }

    void Start() {
        stop_.Reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        listening_.Reset(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        name_ = TestPipeName();
        std::wstring folder(folder_.Path().begin(), folder_.Path().end());
        settings_ = {name_.c_str(), folder + L"\\", stop_.Get(), [this] { ::SetEvent(listening_.Get()); }, {}};
        serverWork_ = [this] { result_ = RunServicePipeServer(settings_); };
        server_ = RunOnThread(serverWork_);
        ASSERT_TRUE(server_);
        ASSERT_EQ(::WaitForSingleObject(listening_.Get(), Generous), WAIT_OBJECT_0);
    }

    // Asks the server to stop; true when it returned in time, with no error.
    bool Stop() {
        if (!server_) return true;
        ::SetEvent(stop_.Get());
        // A server that does not return in time is a failure, not a hang (its thread is left to the process's end).
        if (::WaitForSingleObject(server_.Get(), 2 * Generous) != WAIT_OBJECT_0) return false;
        server_.Reset();
        return result_ == ERROR_SUCCESS;
    }

    static constexpr DWORD StillRunning = 0xFFFFFFFF;
    ScratchFolder folder_{"service-pipe"};
    UniqueHandle stop_;
    UniqueHandle listening_;
    std::wstring name_;
    PipeServerSettings settings_;
    std::function<void()> serverWork_;
    UniqueHandle server_;
    volatile DWORD result_ = StillRunning;
};

// Another copy's switch, which holds the machine's lock from its start until Release.
class OtherCopyHoldingTheLock {
public:
    OtherCopyHoldingTheLock() {
        thread_ = RunOnThread(holdLock_);
        held_ = thread_ && ::WaitForSingleObject(taken_.Get(), Generous) == WAIT_OBJECT_0;
    }
    ~OtherCopyHoldingTheLock() { Release(); }
    bool Holds() const { return held_; }
    // Lets the lock go; true once the other copy has ended.
    bool Release() {
        ::SetEvent(release_.Get());
        return !thread_ || ::WaitForSingleObject(thread_.Get(), Generous) == WAIT_OBJECT_0;
    }

private:
    const UniqueHandle taken_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    const UniqueHandle release_{::CreateEventW(nullptr, TRUE, FALSE, nullptr)};
    std::function<void()> holdLock_ = [this] {
        SwitchLock lock;
        if (lock.Acquire(nullptr, {}, {}) == SwitchLock::Result::Held) ::SetEvent(taken_.Get());
        ::WaitForSingleObject(release_.Get(), 2 * Generous);
    };
    UniqueHandle thread_;
    bool held_ = false;
};

}  // namespace

TEST(ServicePipeSecurity, InteractiveUsersReadAndWriteButMakeNoInstanceAdministratorsDoAll) {
    PipeSecurity security;
    ASSERT_TRUE(security);
    ExpectAccess(security.Descriptor(), "descriptor");

    // The owner is the system: a descriptor without one would get the creator's, which every token holds here.
    PSID owner = nullptr;
    BOOL defaulted = TRUE;
    ASSERT_TRUE(::GetSecurityDescriptorOwner(security.Descriptor(), &owner, &defaulted));
    ASSERT_NE(owner, nullptr);
    EXPECT_TRUE(::IsWellKnownSid(owner, WinLocalSystemSid));
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(::GetSecurityDescriptorControl(security.Descriptor(), &control, &revision));
    EXPECT_TRUE(control & SE_DACL_PROTECTED);
}

TEST(ServicePipeSecurity, TheCheckTellsADescriptorThatLetsUsersMakeInstances) {
    // The same check over a descriptor with the fault: it must see it, or it proves nothing.
    const UniqueLocalMemory faulty = SecurityDescriptorFromText(L"O:SYG:SYD:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;FRFW;;;IU)");
    ASSERT_TRUE(faulty);
    const UniqueHandle standardUser = RestrictedImpersonationToken();
    ASSERT_TRUE(standardUser);
    EXPECT_EQ(Granted(faulty.Get(), standardUser.Get(), FILE_CREATE_PIPE_INSTANCE), std::optional(true));
}

TEST(ServicePipeSecurity, TheMadePipeCarriesTheDescriptor) {
    PipeSecurity security;
    const std::wstring name = TestPipeName();
    const UniqueHandle pipe = CreateServicePipeInstance(name.c_str(), true, security);
    ASSERT_TRUE(pipe);
    UniqueLocalMemory read;
    ASSERT_EQ(::GetSecurityInfo(pipe.Get(), SE_KERNEL_OBJECT,
                                OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                                nullptr, nullptr, nullptr, nullptr, read.Receive()),
              static_cast<DWORD>(ERROR_SUCCESS));
    ExpectAccess(read.Get(), "the pipe's own");
}

TEST_F(ServicePipeTest, TheLinesComeFromTheServersOwnFileReadAtEachRequest) {
    folder_.Write("Linepick.ini", Ini("Line A"));
    Client client(name_);
    ASSERT_TRUE(client.Connected());
    const auto first = client.Lines();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->load, ServiceLinesLoad::Loaded);
    ASSERT_EQ(first->lines.size(), 2u);
    EXPECT_EQ(first->lines[0], (ServiceLine{"Line A", false}));
    EXPECT_EQ(first->lines[1], (ServiceLine{"Line B", false}));

    // An admin's edit counts at the next request.
    folder_.Write("Linepick.ini", Ini("Line A, edited"));
    Client next(name_);
    const auto second = next.Lines();
    ASSERT_TRUE(second.has_value());
    ASSERT_EQ(second->lines.size(), 2u);
    EXPECT_EQ(second->lines[0].caption, "Line A, edited");
}

TEST_F(ServicePipeTest, AFileThatGivesNoLinesIsSaidSo) {
    Client missing(name_);
    const auto unreadable = missing.Lines();
    ASSERT_TRUE(unreadable.has_value());
    EXPECT_EQ(*unreadable, (LinesAnswer{ServiceLinesLoad::Unreadable, {}}));

    folder_.Write("Linepick.ini", "[MAIN]\r\nConnectionName=Ethernet\r\n");
    Client empty(name_);
    const auto noLines = empty.Lines();
    ASSERT_TRUE(noLines.has_value());
    EXPECT_EQ(*noLines, (LinesAnswer{ServiceLinesLoad::NoLines, {}}));
}

TEST_F(ServicePipeTest, WhatIsNoRequestClosesThePipeUnansweredAndTheNextClientIsServed) {
    folder_.Write("Linepick.ini", Ini("Line A"));
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"text", {'L', 'I', 'N', 'E', ':', '1'}},
        {"the earlier version", {ProtocolVersion - 1, 0x01}},
        {"unknown kind", {ProtocolVersion, 0x7F}},
        {"a cut switch", {ProtocolVersion, 0x02, 1}},
        {"an answer sent back", EncodeSwitchAnswer(SwitchEnd::Finished)},
        {"oversized", std::vector<std::uint8_t>(4096, 0x01)},
        {"a flood", std::vector<std::uint8_t>(60000, 0xAB)},
    };
    for (const auto& c : cases) {
        Client bad(name_);
        ASSERT_TRUE(bad.Connected()) << c.name;
        // A long message may meet a pipe closed before the client finished writing it: the same outcome.
        bad.Send(c.bytes);
        bool timedOut = false;
        EXPECT_FALSE(bad.Receive(Generous, &timedOut).has_value()) << c.name;
        EXPECT_FALSE(timedOut) << c.name << ": the pipe was not closed";
        Client next(name_);
        const auto lines = next.Lines();
        ASSERT_TRUE(lines.has_value()) << "after " << c.name;
        EXPECT_EQ(lines->lines.size(), 2u) << "after " << c.name;
    }
}

TEST_F(ServicePipeTest, ASilentClientIsLetGoWhileOthersAreServed) {
    folder_.Write("Linepick.ini", Ini("Line A"));
    Client silent(name_);
    ASSERT_TRUE(silent.Connected());
    const ULONGLONG start = ::GetTickCount64();
    // Served meanwhile: the silent client holds no one up.
    Client other(name_);
    EXPECT_TRUE(other.Lines().has_value());
    bool timedOut = false;
    EXPECT_FALSE(silent.Receive(RequestWaitMs + Generous, &timedOut).has_value());
    EXPECT_FALSE(timedOut) << "the silent client's pipe stayed open";
    EXPECT_GE(::GetTickCount64() - start + 50, RequestWaitMs) << "let go before its time";
}

TEST_F(ServicePipeTest, ANumberThatNamesNoLineEndsAtOnce) {
    folder_.Write("Linepick.ini", Ini("Line A"));
    for (const std::uint32_t line : {0u, 3u, 0xFFFFFFFFu}) {
        Client client(name_);
        const auto answers = client.Switch(line);
        ASSERT_EQ(answers.size(), 1u) << line;
        EXPECT_EQ(answers[0], SwitchAnswer{SwitchEnd::NoSuchLine}) << line;
    }
}

// A connection serves one request: a client that keeps its connection and asks again and again keeps no place.
TEST_F(ServicePipeTest, AConnectionIsServedOneRequestThenClosed) {
    folder_.Write("Linepick.ini", Ini("Line A"));
    Client client(name_);
    ASSERT_TRUE(client.Lines().has_value());
    client.Send(EncodeRequest({RequestKind::Lines, 0}));
    bool timedOut = false;
    EXPECT_FALSE(client.Receive(Generous, &timedOut).has_value());
    EXPECT_FALSE(timedOut) << "the connection stayed open after its answer";
}

TEST_F(ServicePipeTest, ARefusedValueIsToldAsTheWindowWouldShowItAndNoCommandRuns) {
    folder_.Write("Linepick.ini", Ini("Line A", "203.0.113.1 & calc"));
    Client client(name_);
    const auto answers = client.Switch(1);
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back(), SwitchAnswer{SwitchEnd::ValueRefused});
    ASSERT_EQ(answers.size(), 2u);
    const auto* status = std::get_if<SwitchStatusAnswer>(&answers[0]);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->message, MsgValueRefused);
    EXPECT_NE(status->argument.find("203.0.113.1 & calc"), std::string::npos) << status->argument;
}

TEST_F(ServicePipeTest, ASwitchWaitsForTheLockAndSaysSo) {
    folder_.Write("Linepick.ini", Ini("Line A", "203.0.113.1 & calc"));
    OtherCopyHoldingTheLock otherCopy;
    ASSERT_TRUE(otherCopy.Holds());
    Client client(name_);
    ASSERT_TRUE(client.Send(EncodeRequest({RequestKind::Switch, 1})));
    const auto first = client.Receive();
    ASSERT_TRUE(otherCopy.Release());
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(DecodeSwitchAnswer(*first), SwitchAnswer{(SwitchStatusAnswer{MsgWaitingForOtherCopy, ""})});
    std::optional<SwitchAnswer> last;
    while (const auto message = client.Receive()) {
        last = DecodeSwitchAnswer(*message);
        if (!last || std::holds_alternative<SwitchEnd>(*last)) break;
    }
    EXPECT_EQ(last, SwitchAnswer{SwitchEnd::ValueRefused});
}

// A command an earlier switch gave up still holds the mark: the service's switch starts nothing before it ends.
TEST_F(ServicePipeTest, ASwitchWaitsForACommandGivenUpEarlierAndSaysSo) {
    folder_.Write("Linepick.ini", Ini("Line A", "203.0.113.1 & calc"));
    SwitchLock lock;
    const RunningCommandMark mark(lock);
    ASSERT_EQ(mark.Look(), RunningCommandMark::State::Free) << "a command of an earlier test still runs";
    UniqueHandle givenUpCommand = mark.ForCommand();
    ASSERT_TRUE(givenUpCommand);
    Client client(name_);
    ASSERT_TRUE(client.Send(EncodeRequest({RequestKind::Switch, 1})));
    const auto first = client.Receive();
    givenUpCommand.Reset();
    ASSERT_TRUE(first.has_value());
    const auto waiting = DecodeSwitchAnswer(*first);
    ASSERT_TRUE(waiting.has_value());
    const auto* status = std::get_if<SwitchStatusAnswer>(&*waiting);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->message, MsgWaitingForGivenUpCommand);
    std::optional<SwitchAnswer> last;
    while (const auto message = client.Receive()) {
        last = DecodeSwitchAnswer(*message);
        if (!last || std::holds_alternative<SwitchEnd>(*last)) break;
    }
    EXPECT_EQ(last, SwitchAnswer{SwitchEnd::ValueRefused});
}

TEST_F(ServicePipeTest, AStopWhileASwitchWaitsForTheLockEndsItUnrun) {
    folder_.Write("Linepick.ini", Ini("Line A", "203.0.113.1 & calc"));
    OtherCopyHoldingTheLock otherCopy;
    ASSERT_TRUE(otherCopy.Holds());
    Client client(name_);
    ASSERT_TRUE(client.Send(EncodeRequest({RequestKind::Switch, 1})));
    const auto waiting = client.Receive();
    ASSERT_TRUE(waiting.has_value());
    ::SetEvent(stop_.Get());
    const auto end = client.Receive();
    ASSERT_TRUE(otherCopy.Release());
    ASSERT_TRUE(end.has_value());
    EXPECT_EQ(DecodeSwitchAnswer(*end), SwitchAnswer{SwitchEnd::NotRun});
    EXPECT_TRUE(Stop());
}

TEST_F(ServicePipeTest, SeveralClientsAtOnceAreEachServed) {
    folder_.Write("Linepick.ini", Ini("Line A"));
    std::vector<std::unique_ptr<Client>> clients;
    for (int i = 0; i < MaxServedClients; ++i) {
        clients.push_back(std::make_unique<Client>(name_));
        ASSERT_TRUE(clients.back()->Send(EncodeRequest({RequestKind::Lines, 0}))) << i;
    }
    // Every one answered while all of them are connected.
    for (auto& client : clients) {
        const auto answer = client->Receive();
        EXPECT_TRUE(answer && DecodeLinesAnswer(*answer));
    }
    // One more waits for a place; it is served once one of the others goes.
    Client waiting(name_);
    ASSERT_TRUE(waiting.Connected());
    ASSERT_TRUE(waiting.Send(EncodeRequest({RequestKind::Lines, 0})));
    bool timedOut = false;
    EXPECT_FALSE(waiting.Receive(500, &timedOut).has_value());
    EXPECT_TRUE(timedOut) << "served beyond the limit";
    clients.front()->Close();
    const auto answer = waiting.Receive();
    EXPECT_TRUE(answer && DecodeLinesAnswer(*answer));
}

TEST_F(ServicePipeTest, AStopEndsTheServerWithAClientConnected) {
    Client silent(name_);
    ASSERT_TRUE(silent.Connected());
    EXPECT_TRUE(Stop());
    bool timedOut = false;
    EXPECT_FALSE(silent.Receive(Generous, &timedOut).has_value());
    EXPECT_FALSE(timedOut);
}
