// The client's side of the service: a missing pipe, a server that is not the registered service (told nothing), the
// registered one (asked the lines, a switch), a server that goes away, falls silent or says no answer; and a copy
// started through the rights prompt, whose exit code comes back.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Handles.h"
#include "RightsPrompt.h"
#include "ServiceClient.h"
#include "ServiceVerification.h"
#include "SwitchSequence.h"
#include "TestFolders.h"
#include "WideText.h"

using namespace linepick;

namespace {

using Bytes = std::vector<std::uint8_t>;

std::wstring UniqueName(const wchar_t* stem) {
    static int counter = 0;
    return std::wstring(stem) + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(++counter);
}

std::wstring PipePath(const std::wstring& name) { return L"\\\\.\\pipe\\" + name; }

std::wstring ThisExe() {
    std::wstring path(32768, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

// A pipe server on a thread of this process: takes one client, reads what it sends (if anything), answers with
// answers (after the first request), then waits for the client to go, unless it is to hang up at once.
class FakeServer {
public:
    FakeServer(std::wstring pipe, std::vector<Bytes> answers, bool hangUpAfterAnswers = false)
        : pipe_(std::move(pipe)), answers_(std::move(answers)), hangUp_(hangUpAfterAnswers) {
        handle_.Reset(::CreateNamedPipeW(pipe_.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE,
                                         1, 512 * 1024, 512 * 1024, 0, nullptr));
        thread_.Reset(::CreateThread(nullptr, 0, &FakeServer::Run, this, 0, nullptr));
    }
    ~FakeServer() { Finish(); }
    bool Ready() const { return handle_ && thread_; }
    // Waits for the conversation's end (the client closed, or the server hung up); what the client sent.
    const std::vector<Bytes>& Finish() {
        if (thread_) ::WaitForSingleObject(thread_.Get(), 60000);
        thread_.Reset();
        return received_;
    }

private:
    static DWORD WINAPI Run(void* self) {
        static_cast<FakeServer*>(self)->Serve();
        return 0;
    }
    void Serve() {
        if (!::ConnectNamedPipe(handle_.Get(), nullptr) && ::GetLastError() != ERROR_PIPE_CONNECTED) return;
        bool answered = false;
        for (;;) {
            Bytes message(64 * 1024);
            DWORD read = 0;
            if (!::ReadFile(handle_.Get(), message.data(), static_cast<DWORD>(message.size()), &read, nullptr)) break;
            message.resize(read);
            received_.push_back(message);
            if (answered) continue;
            answered = true;
            for (const Bytes& answer : answers_) {
                DWORD written = 0;
                if (!::WriteFile(handle_.Get(), answer.data(), static_cast<DWORD>(answer.size()), &written, nullptr)) {
                    break;
                }
            }
            if (hangUp_) break;
        }
        // A disconnect throws away what the client has not read yet: the answers are let through first, as a
        // service that goes away after its last words would have them read.
        ::FlushFileBuffers(handle_.Get());
        ::DisconnectNamedPipe(handle_.Get());
    }

    std::wstring pipe_;
    std::vector<Bytes> answers_;
    bool hangUp_;
    UniqueHandle handle_;
    UniqueHandle thread_;
    std::vector<Bytes> received_;
};

// A service registered (never started) for the time of a test, whose command runs exe.
class RegisteredService {
public:
    RegisteredService(const std::wstring& name, const std::wstring& command) : name_(name) {
        manager_ = ::OpenSCManagerW(nullptr, nullptr, SC_MANAGER_ALL_ACCESS);
        if (manager_) {
            service_ = ::CreateServiceW(manager_, name.c_str(), name.c_str(), SERVICE_ALL_ACCESS,
                                        SERVICE_WIN32_OWN_PROCESS, SERVICE_DEMAND_START, SERVICE_ERROR_IGNORE,
                                        command.c_str(), nullptr, nullptr, nullptr, nullptr, nullptr);
        }
    }
    ~RegisteredService() {
        if (service_) {
            ::DeleteService(service_);
            ::CloseServiceHandle(service_);
        }
        if (manager_) ::CloseServiceHandle(manager_);
    }
    bool Ready() const { return service_ != nullptr; }
    const wchar_t* Name() const { return name_.c_str(); }

private:
    std::wstring name_;
    SC_HANDLE manager_ = nullptr;
    SC_HANDLE service_ = nullptr;
};

// The service manager as the test has it say: the process it runs for any service now.
std::optional<DWORD> StandInServiceProcess;
std::optional<DWORD> StandInRunningProcess(const wchar_t*) { return StandInServiceProcess; }
bool VerifyByStandIn(HANDLE pipe, const wchar_t* serviceName) {
    return PipeServerIsServiceProcess(pipe, serviceName, StandInRunningProcess);
}

Bytes LinesRequest() { return EncodeRequest(ServiceRequest{RequestKind::Lines, 0}); }

}  // namespace

TEST(ServiceClient, NoPipeMeansNoServiceAndNothingWaitedFor) {
    const ServiceConnection connection = ConnectToService(PipePath(UniqueName(L"LinepickNone-")).c_str(), L"Linepick");
    EXPECT_EQ(connection.lookup, ServiceLookup::NotThere);
    EXPECT_FALSE(connection.busy);
    EXPECT_FALSE(connection.pipe);
}

TEST(ServiceClient, AServerThatIsNotTheRunningServiceIsToldNothing) {
    // Registered for this very exe, but not running: a user who starts the service's exe and puts code of their own
    // in it serves the pipe from the right exe, in a process the service manager did not start.
    const std::wstring stoppedName = UniqueName(L"LinepickStopped-");
    const RegisteredService stopped(stoppedName, L"\"" + ThisExe() + L"\" /SERVICE");
    ASSERT_TRUE(stopped.Ready());
    struct Case {
        const char* what;
        const wchar_t* service;
        bool (*verify)(HANDLE, const wchar_t*);
        std::optional<DWORD> standInProcess;
    } cases[] = {
        {"no service of that name", L"LinepickNoSuchService", PipeServerIsService, std::nullopt},
        {"the service is registered for this exe, but not running", stoppedName.c_str(), PipeServerIsService,
         std::nullopt},
        {"the service runs, in another process", L"Linepick", VerifyByStandIn, ::GetCurrentProcessId() + 4},
        {"the service manager tells no running process", L"Linepick", VerifyByStandIn, std::nullopt},
    };
    for (const Case& c : cases) {
        StandInServiceProcess = c.standInProcess;
        const std::wstring pipe = PipePath(UniqueName(L"LinepickSquat-"));
        FakeServer squatter(pipe, {EncodeLinesAnswer(LinesAnswer{ServiceLinesLoad::Loaded, {{"Fake", true}}})});
        ASSERT_TRUE(squatter.Ready()) << c.what;
        ServiceConnection connection = ConnectToService(pipe.c_str(), c.service, c.verify);
        EXPECT_EQ(connection.lookup, ServiceLookup::NotVerified) << c.what;
        EXPECT_FALSE(connection.pipe) << c.what;
        EXPECT_TRUE(squatter.Finish().empty()) << c.what << ": the squatter received bytes";
    }
}

// The server is the process the service manager runs for the service: nothing else of it is asked. A standard user
// may not open a LocalSystem service's process (the bed would let this test open anything), and the registered
// command need not even name an exe the check could read: an installer's unquoted path is the service's as well.
TEST(ServiceClient, TheRunningServiceIsVerifiedByItsProcessAlone) {
    StandInServiceProcess = ::GetCurrentProcessId();
    const LinesAnswer lines{ServiceLinesLoad::Loaded, {{"Fibre", false}, {"主线", true}}};
    const std::wstring pipe = PipePath(UniqueName(L"LinepickReal-"));
    FakeServer server(pipe, {EncodeLinesAnswer(lines)});
    ASSERT_TRUE(server.Ready());
    ServiceConnection connection = ConnectToService(pipe.c_str(), L"Linepick", VerifyByStandIn);
    ASSERT_EQ(connection.lookup, ServiceLookup::Verified);
    EXPECT_EQ(AskServiceLines(connection.pipe.Get()), lines);
    connection.pipe.Reset();
    EXPECT_EQ(server.Finish(), std::vector<Bytes>{LinesRequest()});
}

TEST(ServiceClient, APipeWhosePlacesAreAllTakenIsABusyServiceNotNone) {
    StandInServiceProcess = ::GetCurrentProcessId();
    const std::wstring pipe = PipePath(UniqueName(L"LinepickBusy-"));
    FakeServer server(pipe, {EncodeLinesAnswer(LinesAnswer{ServiceLinesLoad::Loaded, {}})});
    ASSERT_TRUE(server.Ready());
    // The only instance goes to the first client; the next one finds every place taken.
    ServiceConnection first = ConnectToService(pipe.c_str(), L"Linepick", VerifyByStandIn);
    ASSERT_EQ(first.lookup, ServiceLookup::Verified);
    const ServiceConnection second = ConnectToService(pipe.c_str(), L"Linepick", VerifyByStandIn, 300);
    EXPECT_EQ(second.lookup, ServiceLookup::NotThere);
    EXPECT_TRUE(second.busy);
    EXPECT_FALSE(second.pipe);
    first.pipe.Reset();
}

TEST(ServiceClient, ASwitchShowsEachStatusInOrderAndEndsAsTheServiceSays) {
    StandInServiceProcess = ::GetCurrentProcessId();
    const SwitchAnswer waiting = SwitchStatusAnswer{MsgWaitingForOtherCopyFor, "12"};
    const SwitchAnswer gateway = SwitchStatusAnswer{MsgSettingGateway, ""};
    const SwitchAnswer failed = SwitchFailureAnswer{MsgDnsFailed, std::nullopt, "The parameter is incorrect."};
    const Bytes garbage{0x7F, 0x00, 0x01};
    const Bytes oversized(MaxAnswerBytes + 1, 0x01);
    struct Case {
        const char* what;
        std::vector<Bytes> answers;
        bool hangUp;
        std::vector<SwitchAnswer> shown;
        std::optional<SwitchEnd> end;
    } cases[] = {
        {"statuses then the end",
         {EncodeSwitchAnswer(waiting), EncodeSwitchAnswer(gateway), EncodeSwitchAnswer(failed),
          EncodeSwitchAnswer(SwitchEnd::DnsFailed)},
         false,
         {waiting, gateway, failed},
         SwitchEnd::DnsFailed},
        {"no such line", {EncodeSwitchAnswer(SwitchEnd::NoSuchLine)}, false, {}, SwitchEnd::NoSuchLine},
        {"service gone mid-switch", {EncodeSwitchAnswer(gateway)}, true, {gateway}, std::nullopt},
        {"bytes that are no answer", {EncodeSwitchAnswer(gateway), garbage}, false, {gateway}, std::nullopt},
        {"a message past the bound", {oversized}, false, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::wstring pipe = PipePath(UniqueName(L"LinepickSwitch-"));
        FakeServer server(pipe, c.answers, c.hangUp);
        ASSERT_TRUE(server.Ready()) << c.what;
        ServiceConnection connection = ConnectToService(pipe.c_str(), L"Linepick", VerifyByStandIn);
        ASSERT_EQ(connection.lookup, ServiceLookup::Verified) << c.what;
        std::vector<SwitchAnswer> shown;
        const std::optional<SwitchEnd> end = SwitchThroughService(
            connection.pipe.Get(), nullptr, 3, [&shown](const SwitchAnswer& answer) { shown.push_back(answer); });
        connection.pipe.Reset();
        EXPECT_EQ(end, c.end) << c.what;
        EXPECT_EQ(shown, c.shown) << c.what;
        EXPECT_EQ(server.Finish(), std::vector<Bytes>{EncodeRequest(ServiceRequest{RequestKind::Switch, 3})}) << c.what;
    }
}

TEST(ServiceClient, AServiceSilentPastTheBoundCountsAsGone) {
    StandInServiceProcess = ::GetCurrentProcessId();
    const std::wstring pipe = PipePath(UniqueName(L"LinepickSilent-"));
    FakeServer server(pipe, {});
    ASSERT_TRUE(server.Ready());
    ServiceConnection connection = ConnectToService(pipe.c_str(), L"Linepick", VerifyByStandIn);
    ASSERT_EQ(connection.lookup, ServiceLookup::Verified);
    EXPECT_EQ(SwitchThroughService(connection.pipe.Get(), nullptr, 1, nullptr, 300), std::nullopt);
    EXPECT_EQ(AskServiceLines(connection.pipe.Get(), nullptr, 300), std::nullopt);
}

TEST(ServiceClient, TheSilenceBoundOutlastsTheServicesLongestQuietStep) {
    // The service speaks before every command; between two words lie at most one command given up at its limit and
    // the network's settling reads after it. A bound below that calls a working switch "stopped answering".
    EXPECT_GT(ServiceSilenceLimitMs, CommandTimeLimitMs + GatewaySettleMs + 10000);
    EXPECT_GT(ServiceBusyWaitMs, 3 * RequestWaitMs) << "a place held by a client that asks no switch outlasts the wait";
}

TEST(RightsPrompt, TheCopysExitCodeComesBackAndAMissingProgramIsRefused) {
    EXPECT_EQ(RunThroughRightsPrompt(nullptr, Utf8ToWide(test::HelperPath("ExitWith")), L"7"), 7u);
    EXPECT_EQ(RunThroughRightsPrompt(nullptr, Utf8ToWide(test::HelperPath("ExitWith")), L"0"), 0u);
    EXPECT_EQ(RunThroughRightsPrompt(nullptr, Utf8ToWide(test::HelpersDir() + "\\NoSuchProgram.exe"), L""),
              std::nullopt);
}
