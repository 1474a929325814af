// The mark every command of a switch holds while it runs, and the wait for a command an earlier switch gave up.
#pragma once
#include <windows.h>

#include <cstdint>
#include <functional>

#include "Handles.h"

namespace linepick {

class SwitchLock;

// A command given up at the time limit still runs and may still change the connection: no later switch may start
// a command before it has ended. Every command inherits a handle to one named event that nobody ever sets, so the
// name exists for as long as a command that holds it (or a program that inherited it from one) still runs, whichever
// copy of the program started it. The event lives beside the lock's mutex: in the Administrators' private namespace
// where the system has one, else under the plain name.
class RunningCommandMark {
public:
    static constexpr wchar_t NameInNamespace[] = L"Command";
    static constexpr wchar_t Name[] = L"Global\\Linepick.Command";

    // The mark beside lock's mutex; lock outlives the mark.
    explicit RunningCommandMark(const SwitchLock& lock) : lock_(lock) {}

    // An inheritable handle to the event: held while one command starts and runs, the command inherits it. Empty
    // when the event cannot be made; the command then runs unmarked.
    UniqueHandle ForCommand() const;
    // Whether a command that holds the mark still runs. A name taken by something this program cannot open counts
    // as held; a name that cannot be looked up at all does not (the mark, like the lock, is then no obstacle).
    bool HeldByACommand() const;

private:
    const SwitchLock& lock_;
};

enum class GivenUpWait { Over, GaveUp };

// Returns once no command holds mark: at once when none does; else it waits in slices, handling window's messages
// (a process without a window passes none). Between slices it asks keepWaiting; a no ends the wait with GaveUp.
// While it waits, onWait runs at once and after every slice with the milliseconds waited so far.
GivenUpWait WaitForGivenUpCommands(const RunningCommandMark& mark, HWND window,
                                   const std::function<bool()>& keepWaiting,
                                   const std::function<void(std::uint64_t waitedMs)>& onWait);

}  // namespace linepick
