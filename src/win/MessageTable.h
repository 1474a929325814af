// Every text the program shows, in English, Simplified and Traditional Chinese, and the choice among them.
#pragma once
#include <array>
#include <string>

#include "LanguageChoice.h"

namespace linepick {

using MessageTable = std::array<const wchar_t*, linepick::MessageCount>;

// The chosen table and face name; set once by SelectLanguage, read-only afterwards.
extern const MessageTable* LangStrings;
extern std::wstring LangFontName;

// The three tables, for the tests and for whoever needs a language other than the chosen one.
const MessageTable& MessagesFor(linepick::Language language);
const wchar_t* FontFaceFor(linepick::Language language);

// Picks the language from HKEY_LOCAL_MACHINE\Software\TessaroHolvik "LangIndex", or else the OEM code page.
void SelectLanguage();

}  // namespace linepick
