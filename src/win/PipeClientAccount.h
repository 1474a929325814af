// The account of the user who is connected on a pipe instance, as Windows names it (DOMAIN\name).
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace linepick {

struct PipeClientAccount {
    // "DOMAIN\name"; the SID's text when the name cannot be looked up; "(unknown)" when not even the SID is known.
    std::wstring name;
    // The account's SID (empty when unknown), for the Event Log's user field.
    std::vector<BYTE> sid;
};

// The user of the client process's token: who asked, whatever its program says. The service (LocalSystem) may open
// any user's process and token.
PipeClientAccount AccountOfPipeClient(HANDLE pipe);

}  // namespace linepick
