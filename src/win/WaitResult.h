// What a wait on a mutex or a process gave.
#pragma once
#include <windows.h>

namespace linepick {

// The object was signalled, or it is a mutex whose owner ended while holding it: either way the waiter now owns a
// mutex it waited on, and must release it.
inline bool SignalledOrAbandoned(DWORD waitResult) {
    return waitResult == WAIT_OBJECT_0 || waitResult == WAIT_ABANDONED_0;
}

}  // namespace linepick
