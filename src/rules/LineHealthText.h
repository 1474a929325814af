// The words for a line's health in the program's three languages: beside a button's caption, in its tooltip and
// accessible name, and in the status bar when the internet does not answer after a switch. Texts are UTF-8.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "LanguageChoice.h"
#include "RouterHealth.h"

namespace linepick {

// The internet through the marked line: checked by a DNS question to the line's first DNS server (else the
// system's resolver).
enum class InternetState { NotChecked, Answers, NoAnswer };

// The router's state in a few words ("router answers, 3 ms", "router silent for 12 s", ...); empty before the first
// echo. nowMs gives the silence its length (whole seconds).
std::string RouterNote(Language language, const RouterHealth& health, std::uint64_t nowMs);
// The few characters beside a button's caption: the round trip ("3 ms"), "✕" and the silence's length, "✕" for a
// router not reachable, "?" when unknown; then, for the marked line whose internet does not answer, "✕ DNS". Empty
// when nothing is known. Never colour alone: the whole words are in the tooltip and the accessible name.
std::string ShortHealthNote(Language language, const RouterHealth& health, InternetState internet, std::uint64_t nowMs);
// "internet answers" or "internet does not answer"; empty when not checked.
std::string InternetNote(Language language, InternetState state);
// What a button says of its line: the caption, then the notes that are known ("Line 1 — router answers, 3 ms;
// internet answers"); the caption alone when none is.
std::string LineHealthText(Language language, std::string_view caption, std::string_view routerNote,
                           std::string_view internetNote);
// The status bar after a switch whose line gives no internet: which line, whether its router answers (where its
// echo told), which DNS server (empty: the system's resolver) did not answer.
std::string NoInternetAfterSwitchText(Language language, std::string_view caption, RouterState router,
                                      std::string_view dnsServer);

}  // namespace linepick
