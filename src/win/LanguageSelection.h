// The language chosen at start: LangIndex of the product suite, or else the OEM code page.
#pragma once
#include "MessageTable.h"

namespace linepick {

// Picks the language from HKEY_LOCAL_MACHINE\Software\TessaroHolvik "LangIndex", or else the OEM code page.
LanguageTexts SelectLanguage();

}  // namespace linepick
