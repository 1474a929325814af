// Who runs a line's switch: the service, this process itself, or a copy of it started through the rights prompt.
#pragma once

namespace linepick {

// What the look for the service found.
enum class ServiceLookup {
    Verified,     // the pipe's server runs the exe the service manager has registered for the service
    NotThere,     // no pipe, or it could not be reached
    NotVerified,  // something else holds the pipe: it is told nothing
};

enum class SwitchRoute {
    ThroughService,
    Itself,
    // A copy started with "/LINE:n" through the rights prompt switches; its exit code tells the outcome.
    RightsPrompt,
    // No service, no rights, and the prompt was already asked for this switch: nothing runs.
    NeedsRights,
    // The service runs, but its places were all taken when the window asked for its lines: the lines shown are the
    // window's own file's, which need not be the service's, so no line number goes to it (it is busy, exit 13).
    ServiceBusy,
};

// A verified service always switches (its Linepick.ini is the one that counts). Without one, a process may switch
// itself only with the Administrators group enabled in its token, which is what changing the network asks for; the
// elevation type is not asked, since with UAC turned off it reads "default" for a standard user and an administrator
// alike. A copy that was itself
// started through the prompt never prompts again: with UAC turned off the prompt gives the same token back, and
// asking again would start copies without end. A service that runs but has not given its lines yet (serviceBusy)
// counts as busy for everyone: its Linepick.ini counts, not the one whose lines are shown.
SwitchRoute ChooseSwitchRoute(ServiceLookup service, bool serviceBusy, bool administratorsGroupEnabled,
                              bool startedThroughPrompt);

}  // namespace linepick
