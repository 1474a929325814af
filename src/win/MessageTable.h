// Every text the program shows, in English, Simplified and Traditional Chinese. The indices of the texts
// (MessageIndex) are the rules' own, in LanguageChoice.h; the choice of language at start is LanguageSelection.h.
#pragma once
#include <array>
#include <string>

#include "LanguageChoice.h"

namespace linepick {

using MessageTable = std::array<const wchar_t*, linepick::MessageCount>;

// One language's texts and the font face that shows them.
struct LanguageTexts {
    const MessageTable* messages = nullptr;
    std::wstring fontFace;
    // Which language these are, for the texts the rules build (the line health's).
    linepick::Language language = linepick::Language::English;

    // Message index of the table; empty when no table is chosen.
    const wchar_t* Message(MessageIndex index) const { return messages ? (*messages)[index] : L""; }
};

// The three tables, for the tests and for whoever needs a language other than the chosen one.
const MessageTable& MessagesFor(linepick::Language language);
const wchar_t* FontFaceFor(linepick::Language language);
// The texts and face of language.
LanguageTexts TextsFor(linepick::Language language);

}  // namespace linepick
