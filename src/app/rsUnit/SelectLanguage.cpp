// The language chosen at start: LangIndex of the product suite, or else the OEM code page.
#include <windows.h>

#include "TessaroShare/TessaroShare.h"
#include "rsUnit.h"

const MessageTable* LangStrings = nullptr;
std::wstring LangFontName;

void SelectLanguage() {
    const std::int32_t langIndex = ReadRegInteger("HKEY_LOCAL_MACHINE\\Software\\TessaroHolvik", "LangIndex");
    const linepick::Language language = linepick::ChooseLanguage(langIndex, [] { return ::GetOEMCP(); });
    LangStrings = &MessagesFor(language);
    LangFontName = FontFaceFor(language);
}
