// Holds the Linepick service's pipe name as any program could while the service is stopped: takes every client,
// records how many bytes each sent, and answers nothing. Ends when the stop file appears.
//
//   pipe_squatter READY-FILE STOP-FILE LOG-FILE     (Windows paths; LOG-FILE gets one line per client: its bytes)
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

bool Exists(const wchar_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

void Append(const wchar_t* log, unsigned long bytes) {
    if (FILE* file = _wfopen(log, L"ab")) {
        std::fprintf(file, "%lu\n", bytes);
        std::fclose(file);
    }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc != 4) return 2;
    const wchar_t* ready = argv[1];
    const wchar_t* stop = argv[2];
    const wchar_t* log = argv[3];
    bool announced = false;
    while (!Exists(stop)) {
        HANDLE pipe = CreateNamedPipeW(L"\\\\.\\pipe\\Linepick", PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                       PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, PIPE_UNLIMITED_INSTANCES, 4096, 4096,
                                       0, nullptr);
        if (pipe == INVALID_HANDLE_VALUE) return 3;
        if (!announced) {
            CloseHandle(CreateFileW(ready, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
            announced = true;
        }
        OVERLAPPED overlapped{};
        overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        bool connected = ConnectNamedPipe(pipe, &overlapped) || GetLastError() == ERROR_PIPE_CONNECTED;
        while (!connected && !Exists(stop)) {
            connected = WaitForSingleObject(overlapped.hEvent, 50) == WAIT_OBJECT_0;
        }
        if (connected) {
            // Everything the client sends until it goes (or 10 s have passed).
            unsigned long total = 0;
            const ULONGLONG start = GetTickCount64();
            for (;;) {
                char buffer[4096];
                DWORD read = 0;
                ResetEvent(overlapped.hEvent);
                if (!ReadFile(pipe, buffer, sizeof buffer, nullptr, &overlapped) &&
                    GetLastError() != ERROR_IO_PENDING && GetLastError() != ERROR_MORE_DATA) {
                    break;
                }
                while (WaitForSingleObject(overlapped.hEvent, 50) != WAIT_OBJECT_0 &&
                       GetTickCount64() - start < 10000) {}
                if (!GetOverlappedResult(pipe, &overlapped, &read, FALSE) && GetLastError() != ERROR_MORE_DATA) {
                    CancelIoEx(pipe, &overlapped);
                    break;
                }
                total += read;
            }
            Append(log, total);
        } else {
            CancelIoEx(pipe, &overlapped);
        }
        CloseHandle(overlapped.hEvent);
        DisconnectNamedPipe(pipe);
        CloseHandle(pipe);
    }
    return 0;
}
