// The service's listening side: the pipe name held from start to stop, each client served on a thread of its own.
#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace linepick {

struct PipeServerSettings {
    const wchar_t* pipeName = nullptr;
    // Where each request reads Linepick.ini.
    std::wstring programFolder;
    // Manual-reset; signalled, the server stops taking clients and returns once those it serves are done.
    HANDLE stop = nullptr;
    // Called once the pipe name is the server's, before the first client.
    std::function<void()> listening;
    // Called now and then while the server waits for its clients' switches to end after a stop.
    std::function<void()> stillStopping;
};

// Holds the pipe name (its first instance, made by this server, so a name someone else made first is never
// served) and serves up to MaxServedClients clients at once; there is always one instance waiting, so the name is
// never free for another creator while the server runs. No timer: between clients it only waits. Returns 0 after a
// stop, or the system's error code when the name could not be had or no further instance could be made.
DWORD RunServicePipeServer(const PipeServerSettings& settings);

}  // namespace linepick
