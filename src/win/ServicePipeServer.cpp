// The service's listening side: the pipe name held from start to stop, each client served on a thread of its own.
#include "ServicePipeServer.h"

#include <memory>
#include <vector>

#include "Handles.h"
#include "LastSwitchedLine.h"
#include "ServiceConversation.h"
#include "ServicePipe.h"

namespace linepick {

namespace {

// How often a stopping server tells the service manager it is still at it.
constexpr DWORD StoppingReportMs = 2000;

struct ClientWork {
    UniqueHandle pipe;
    std::wstring programFolder;
    HANDLE stop;
    HANDLE placeFreed;
    volatile LONG* served;
    LastSwitchedLine* lastSwitched;
};

DWORD WINAPI ServeOnThread(void* parameter) {
    const std::unique_ptr<ClientWork> work(static_cast<ClientWork*>(parameter));
    ServeServiceClient(work->pipe.Get(), work->programFolder, work->stop, *work->lastSwitched);
    // Closed, not disconnected: a disconnect would throw away an answer the client has not read yet.
    work->pipe.Reset();
    ::InterlockedDecrement(work->served);
    ::SetEvent(work->placeFreed);
    return 0;
}

// Waits for the first of stop and event; true for event.
bool WaitUnlessStopped(HANDLE stop, HANDLE event) {
    const HANDLE both[] = {stop, event};
    return ::WaitForMultipleObjects(2, both, FALSE, INFINITE) == WAIT_OBJECT_0 + 1;
}

// Waits for a client on listening; false on a stop (the wait is cancelled) or a failure (error says which).
bool WaitForClient(HANDLE listening, HANDLE stop, HANDLE connectedEvent, DWORD& error) {
    OVERLAPPED overlapped{};
    overlapped.hEvent = connectedEvent;
    ::ResetEvent(connectedEvent);
    error = ERROR_SUCCESS;
    if (::ConnectNamedPipe(listening, &overlapped)) return true;
    const DWORD started = ::GetLastError();
    if (started == ERROR_PIPE_CONNECTED) return true;
    if (started != ERROR_IO_PENDING) {
        error = started;
        return false;
    }
    DWORD unused = 0;
    if (!WaitUnlessStopped(stop, connectedEvent)) {
        ::CancelIoEx(listening, &overlapped);
        ::GetOverlappedResult(listening, &overlapped, &unused, TRUE);
        return false;
    }
    if (::GetOverlappedResult(listening, &overlapped, &unused, FALSE)) return true;
    error = ::GetLastError();
    return false;
}

void WaitForThreads(std::vector<UniqueHandle>& threads, const std::function<void()>& stillStopping) {
    for (UniqueHandle& thread : threads) {
        while (::WaitForSingleObject(thread.Get(), StoppingReportMs) == WAIT_TIMEOUT)
            if (stillStopping) stillStopping();
    }
    threads.clear();
}

void ForgetEndedThreads(std::vector<UniqueHandle>& threads) {
    std::erase_if(threads,
                  [](const UniqueHandle& thread) { return ::WaitForSingleObject(thread.Get(), 0) == WAIT_OBJECT_0; });
}

}  // namespace

DWORD RunServicePipeServer(const PipeServerSettings& settings) {
    PipeSecurity security;
    UniqueHandle listening = CreateServicePipeInstance(settings.pipeName, true, security);
    if (!listening) return security ? ::GetLastError() : ERROR_INVALID_SECURITY_DESCR;
    const UniqueHandle connected(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const UniqueHandle placeFreed(::CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (!connected || !placeFreed) return ::GetLastError();
    if (settings.listening) settings.listening();

    volatile LONG served = 0;
    // The line the server last finished a switch to: its clients' threads end before it returns.
    LastSwitchedLine lastSwitched;
    std::vector<UniqueHandle> threads;
    DWORD result = ERROR_SUCCESS;
    for (;;) {
        // A full house: the next client waits (its connection is taken, its request not yet read).
        bool stopped = false;
        while (::InterlockedCompareExchange(&served, 0, 0) >= MaxServedClients && !stopped)
            stopped = !WaitUnlessStopped(settings.stop, placeFreed.Get());
        if (stopped) break;
        DWORD error = ERROR_SUCCESS;
        if (!WaitForClient(listening.Get(), settings.stop, connected.Get(), error)) {
            if (error == ERROR_SUCCESS) break;  // stopped
            // A client that came and went before it was taken: the instance waits for the next one.
            if (error == ERROR_NO_DATA && ::DisconnectNamedPipe(listening.Get())) continue;
            result = error;
            break;
        }
        // The next instance exists before this one goes to its client: the name is never free.
        UniqueHandle next = CreateServicePipeInstance(settings.pipeName, false, security);
        const DWORD nextError = next ? ERROR_SUCCESS : ::GetLastError();
        auto work = std::make_unique<ClientWork>(ClientWork{std::move(listening), settings.programFolder, settings.stop,
                                                            placeFreed.Get(), &served, &lastSwitched});
        ::InterlockedIncrement(&served);
        UniqueHandle thread(::CreateThread(nullptr, 0, ServeOnThread, work.get(), 0, nullptr));
        if (thread) {
            // The thread owns its work from here.
            static_cast<void>(work.release());
            ForgetEndedThreads(threads);
            threads.push_back(std::move(thread));
        } else {
            // No thread for it: the client finds its pipe closed.
            ::InterlockedDecrement(&served);
        }
        listening = std::move(next);
        if (!listening) {
            result = nextError;
            break;
        }
    }
    listening.Reset();
    WaitForThreads(threads, settings.stillStopping);
    return result;
}

}  // namespace linepick
