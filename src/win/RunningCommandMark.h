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
// copy of the program started it, also after that copy has ended. The event is "Global\Linepick.Command" (beside the
// lock's mutex), made Administrators-only like the lock; an event of that name someone else made first is never
// trusted and never waited on.
class RunningCommandMark {
public:
    enum class State {
        Free,   // no command holds it
        Held,   // a command of a switch holds it
        Taken,  // someone else made the name first: no switch may go on (nor wait for it)
    };

    // The mark beside lock's mutex; lock outlives the mark.
    explicit RunningCommandMark(const SwitchLock& lock) : lock_(lock) {}

    // An inheritable handle to the event: held while one command starts and runs, the command inherits it. Empty
    // when the event cannot be made, or its name is taken; the command then runs unmarked.
    UniqueHandle ForCommand() const;
    // Whether a command that holds the mark still runs, or the name is someone else's. A name that cannot be looked
    // up at all counts as free (the mark, like the lock, is then no obstacle).
    State Look() const;
    // Held, or taken: anything but free.
    bool HeldByACommand() const { return Look() != State::Free; }

private:
    const SwitchLock& lock_;
};

enum class GivenUpWait { Over, GaveUp, NameTaken };

// Returns once no command holds mark: at once when none does, and at once with NameTaken when the mark's name is
// someone else's; else it waits in slices, handling window's messages
// (a process without a window passes none). Between slices it asks keepWaiting; a no ends the wait with GaveUp.
// While it waits, onWait runs at once and after every slice with the milliseconds waited so far.
GivenUpWait WaitForGivenUpCommands(const RunningCommandMark& mark, HWND window,
                                   const std::function<bool()>& keepWaiting,
                                   const std::function<void(std::uint64_t waitedMs)>& onWait);

}  // namespace linepick
