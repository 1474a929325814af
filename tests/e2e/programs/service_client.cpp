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
// Exit code: a switch's /LINE exit code; 0 after the lines or a closed pipe; 100 when the service could not be
// reached or answered what is no answer.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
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

bool Send(HANDLE pipe, const std::vector<std::uint8_t>& bytes) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD written = 0;
    bool ok = WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), nullptr, &overlapped) ||
              GetLastError() == ERROR_IO_PENDING;
    if (ok && WaitForSingleObject(overlapped.hEvent, WriteWaitMs) != WAIT_OBJECT_0) {
        CancelIoEx(pipe, &overlapped);
        Record("{\"kind\": \"write not taken\"}");
        ok = false;
    }
    ok = GetOverlappedResult(pipe, &overlapped, &written, TRUE) && ok && written == bytes.size();
    CloseHandle(overlapped.hEvent);
    return ok;
}

// The next message; nothing when the pipe closed (or nothing came within WaitMs, recorded as such).
std::optional<std::vector<std::uint8_t>> Receive(HANDLE pipe) {
    std::vector<std::uint8_t> buffer(MaxAnswerBytes + 1);
    OVERLAPPED overlapped{};
    overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    DWORD got = 0;
    bool ok = ReadFile(pipe, buffer.data(), static_cast<DWORD>(buffer.size()), nullptr, &overlapped) ||
              GetLastError() == ERROR_IO_PENDING;
    if (ok && WaitForSingleObject(overlapped.hEvent, WaitMs) != WAIT_OBJECT_0) {
        CancelIoEx(pipe, &overlapped);
        Record("{\"kind\": \"no answer in time\"}");
        ok = false;
    }
    ok = GetOverlappedResult(pipe, &overlapped, &got, TRUE) && ok;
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
