// A client of the Linepick service for the whole-program tests: speaks the conversation (or sends raw bytes, or
// nothing) on \\.\pipe\Linepick and records each answer as one JSON line in the file LINEPICK_SERVICE_CLIENT_LOG
// names.
//
//   service_client.exe lines                  asks for the lines
//   service_client.exe switch N [vanish]      asks for line N's switch; with "vanish" it ends abruptly (as a
//                                             killed process) once the first status has come
//   service_client.exe raw HEX                sends the bytes, then records what comes back until the pipe closes
//   service_client.exe flood N                sends N bytes 0xAB as one message, then the same as raw
//   service_client.exe probe                  only looks whether the pipe is there now (exit 0) or not (100)
//   service_client.exe silent                 connects, says nothing, records when the pipe closes
//   service_client.exe keepalive N MS         opens N connections, asks each for the lines, then again every MS ms on
//                                             the same connection, for at most 60 s; records each round, and how many
//                                             answers each connection had before the service closed it
//   service_client.exe restricted ARGS...     runs itself with ARGS under a token whose Administrators group is
//                                             deny-only (a standard user as far as the test bed allows), records
//                                             whether that token is an administrator's, and gives its exit code
// Exit code: a switch's /LINE exit code; 0 after the lines or a closed pipe; 100 when the service could not be
// reached or answered what is no answer.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "RecordFile.h"
#include "ServiceProtocol.h"

using namespace linepick;
using linepick_e2e::Hex;

namespace {

constexpr DWORD WaitMs = 45000;
// A write the service does not take (it closes the pipe on a message too long, or lets a client go that never
// finished one) is given up after this long; what the pipe does then is recorded.
constexpr DWORD WriteWaitMs = 10000;
constexpr int Unreachable = 100;

void Record(const std::string& json) { linepick_e2e::AppendRecord("LINEPICK_SERVICE_CLIENT_LOG", json); }

HANDLE Connect(DWORD waitMs = WaitMs) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const HANDLE pipe = CreateFileW(L"\\\\.\\pipe\\Linepick", GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
        if (pipe != INVALID_HANDLE_VALUE) {
            DWORD mode = PIPE_READMODE_MESSAGE;
            SetNamedPipeHandleState(pipe, &mode, nullptr, nullptr);
            ULONG server = 0;
            GetNamedPipeServerProcessId(pipe, &server);
            Record("{\"kind\": \"connected\", \"server_pid\": " + std::to_string(server) + "}");
            return pipe;
        }
        if (GetTickCount64() - start >= waitMs) return nullptr;
        if (GetLastError() == ERROR_PIPE_BUSY) {
            WaitNamedPipeW(L"\\\\.\\pipe\\Linepick", 1000);
        } else {
            Sleep(100);  // the service may still be starting
        }
    }
}

// The end of an overlapped read or write that the call started (started: what ReadFile or WriteFile returned),
// waited for at most waitMs, then cancelled with notInTime recorded. One the call could not start (the service had
// already closed the pipe) has no end to wait for: its OVERLAPPED stays pending, and a wait for it never returns.
bool Finish(HANDLE pipe, BOOL started, OVERLAPPED& overlapped, DWORD waitMs, const char* notInTime,
            DWORD& transferred) {
    if (!started && GetLastError() != ERROR_IO_PENDING) return false;
    const bool inTime = WaitForSingleObject(overlapped.hEvent, waitMs) == WAIT_OBJECT_0;
    if (!inTime) {
        CancelIoEx(pipe, &overlapped);
        Record(notInTime);
    }
    return GetOverlappedResult(pipe, &overlapped, &transferred, TRUE) && inTime;
}

bool Send(HANDLE pipe, const std::vector<std::uint8_t>& bytes) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD written = 0;
    const BOOL started = WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &overlapped);
    const bool ok = Finish(pipe, started, overlapped, WriteWaitMs, "{\"kind\": \"write not taken\"}", written) &&
                    written == bytes.size();
    CloseHandle(overlapped.hEvent);
    return ok;
}

// The next message; nothing when the pipe closed (or nothing came within WaitMs, recorded as such).
std::optional<std::vector<std::uint8_t>> Receive(HANDLE pipe) {
    std::vector<std::uint8_t> buffer(MaxAnswerBytes + 1);
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD got = 0;
    const BOOL started = ReadFile(pipe, buffer.data(), static_cast<DWORD>(buffer.size()), nullptr, &overlapped);
    const bool ok = Finish(pipe, started, overlapped, WaitMs, "{\"kind\": \"no answer in time\"}", got);
    CloseHandle(overlapped.hEvent);
    if (!ok) return std::nullopt;
    buffer.resize(got);
    return buffer;
}

std::string Text(const std::string& bytes) { return "\"" + Hex(bytes) + "\""; }

int Lines(HANDLE pipe) {
    if (!Send(pipe, EncodeRequest({RequestKind::Lines, 0}))) return Unreachable;
    const auto message = Receive(pipe);
    const auto answer = message ? DecodeLinesAnswer(*message) : std::nullopt;
    if (!answer) return Unreachable;
    std::string json = "{\"kind\": \"lines\", \"load\": " + std::to_string(static_cast<int>(answer->load)) +
                       ", \"lines\": [";
    for (std::size_t i = 0; i < answer->lines.size(); ++i)
        json += std::string(i ? ", " : "") + "{\"caption_hex\": " + Text(answer->lines[i].caption) +
                ", \"marked\": " + (answer->lines[i].marked ? "true" : "false") + "}";
    Record(json + "]}");
    return 0;
}

int Switch(HANDLE pipe, std::uint32_t line, bool vanish) {
    if (!Send(pipe, EncodeRequest({RequestKind::Switch, line}))) return Unreachable;
    for (;;) {
        const auto message = Receive(pipe);
        const auto answer = message ? DecodeSwitchAnswer(*message) : std::nullopt;
        if (!answer) {
            Record("{\"kind\": \"closed\"}");
            return Unreachable;
        }
        if (const auto* status = std::get_if<SwitchStatusAnswer>(&*answer)) {
            Record("{\"kind\": \"status\", \"message\": " + std::to_string(status->message) +
                   ", \"argument_hex\": " + Text(status->argument) + "}");
            if (vanish) TerminateProcess(GetCurrentProcess(), 99);
        } else if (const auto* failure = std::get_if<SwitchFailureAnswer>(&*answer)) {
            Record("{\"kind\": \"failure\", \"step\": " + std::to_string(failure->step) +
                   ", \"reason\": " + (failure->reason ? std::to_string(*failure->reason) : std::string("null")) +
                   ", \"output_hex\": " + Text(failure->shellOutput) + "}");
        } else if (const auto* marks = std::get_if<SwitchMarksAnswer>(&*answer)) {
            std::string marked;
            for (const bool mark : marks->marked)
                marked += std::string(marked.empty() ? "" : ", ") + (mark ? "true" : "false");
            Record("{\"kind\": \"marks\", \"marked\": [" + marked + "]}");
        } else {
            const int code = static_cast<int>(ExitCodeOf(std::get<SwitchEnd>(*answer)));
            Record("{\"kind\": \"end\", \"end\": " + std::to_string(static_cast<int>(std::get<SwitchEnd>(*answer))) +
                   ", \"exit\": " + std::to_string(code) + "}");
            return code;
        }
    }
}

int UntilClosed(HANDLE pipe) {
    const ULONGLONG start = GetTickCount64();
    while (const auto message = Receive(pipe))
        Record("{\"kind\": \"answer\", \"hex\": " + Text(std::string(message->begin(), message->end())) + "}");
    Record("{\"kind\": \"closed\", \"after_ms\": " + std::to_string(GetTickCount64() - start) + "}");
    return 0;
}

// One request and its answer on an open connection; false once the service no longer answers on it.
bool AskLines(HANDLE pipe) {
    if (!Send(pipe, EncodeRequest({RequestKind::Lines, 0}))) return false;
    const auto message = Receive(pipe);
    return message && DecodeLinesAnswer(*message).has_value();
}

int KeepAlive(int count, DWORD intervalMs) {
    constexpr ULONGLONG MaxMs = 60000;
    std::vector<HANDLE> pipes;
    for (int i = 0; i < count; ++i) {
        const HANDLE pipe = Connect(2000);
        if (!pipe) break;
        pipes.push_back(pipe);
    }
    std::vector<int> answered(pipes.size(), 0);
    const ULONGLONG start = GetTickCount64();
    for (int round = 1;; ++round) {
        std::size_t open = 0;
        for (std::size_t i = 0; i < pipes.size(); ++i) {
            if (!pipes[i]) continue;
            if (AskLines(pipes[i])) {
                ++answered[i];
                ++open;
            } else {
                CloseHandle(pipes[i]);
                pipes[i] = nullptr;
            }
        }
        Record("{\"kind\": \"round\", \"round\": " + std::to_string(round) + ", \"open\": " + std::to_string(open) +
               "}");
        if (open == 0 || GetTickCount64() - start >= MaxMs) break;
        Sleep(intervalMs);  // the clients' own pace
    }
    std::string json = "{\"kind\": \"keepalive\", \"answered\": [";
    for (std::size_t i = 0; i < answered.size(); ++i) json += (i ? ", " : "") + std::to_string(answered[i]);
    Record(json + "]}");
    for (const HANDLE pipe : pipes)
        if (pipe) CloseHandle(pipe);
    return 0;
}

bool IsAdministrator() {
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof administrators;
    BOOL member = FALSE;
    return CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size) &&
           CheckTokenMembership(nullptr, administrators, &member) && member;
}

// This program again with the rest of the command line, its token's Administrators group deny-only.
int RunRestricted(const wchar_t* restOfCommandLine) {
    HANDLE own = nullptr;
    HANDLE restricted = nullptr;
    BYTE administrators[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof administrators;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &own) ||
        !CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &size))
        return Unreachable;
    SID_AND_ATTRIBUTES disabled{administrators, 0};
    if (!CreateRestrictedToken(own, 0, 1, &disabled, 0, nullptr, 0, nullptr, &restricted)) return Unreachable;
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(path) + L"\" " + restOfCommandLine;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessAsUserW(restricted, nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                              &startup, &process))
        return Unreachable;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = Unreachable;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(restricted);
    CloseHandle(own);
    return static_cast<int>(code);
}

std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::strtoul(hex.substr(i, 2).c_str(), nullptr, 16)));
    return bytes;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string what = argv[1];
    if (what == "restricted") {
        // The arguments after "restricted", as the command line wrote them.
        const wchar_t* rest = wcsstr(GetCommandLineW(), L"restricted");
        return rest ? RunRestricted(rest + wcslen(L"restricted")) : 2;
    }
    Record(std::string("{\"kind\": \"token\", \"administrator\": ") + (IsAdministrator() ? "true" : "false") + "}");
    if (what == "keepalive" && argc >= 4)
        return KeepAlive(std::atoi(argv[2]), static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10)));
    const HANDLE pipe = Connect(what == "probe" ? 0 : WaitMs);
    if (!pipe) {
        Record("{\"kind\": \"unreachable\"}");
        return Unreachable;
    }
    int code = 2;
    if (what == "probe") {
        code = 0;
    } else if (what == "lines") {
        code = Lines(pipe);
    } else if (what == "switch" && argc >= 3) {
        code = Switch(pipe, static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10)),
                      argc >= 4 && std::string(argv[3]) == "vanish");
    } else if (what == "raw" && argc >= 3) {
        // A pipe closed during a long write is an outcome too: what follows says so.
        Send(pipe, FromHex(argv[2]));
        code = UntilClosed(pipe);
    } else if (what == "flood" && argc >= 3) {
        Send(pipe, std::vector<std::uint8_t>(std::strtoul(argv[2], nullptr, 10), 0xAB));
        code = UntilClosed(pipe);
    } else if (what == "silent") {
        code = UntilClosed(pipe);
    }
    CloseHandle(pipe);
    return code;
}
