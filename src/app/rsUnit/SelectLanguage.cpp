// The language chosen at start: LangIndex of the product suite, or else the OEM code page.
#include <windows.h>

#include "TessaroShare/TessaroShare.h"
#include "rsUnit.h"

const MessageTable* LangStrings = nullptr;
std::wstring LangFontName;

namespace {

// The suite writes LangIndex in the 32-bit view; an administrator with the 64-bit Registry Editor writes
// it in the 64-bit view. The 32-bit view's value counts whenever it is there, even when it gives 0.
std::int32_t ReadLangIndex() {
    const std::string path = "HKEY_LOCAL_MACHINE\\Software\\TessaroHolvik";
    if (const auto value = ReadRegIntegerIfPresent(path, "LangIndex", RegistryView::Bits32)) return *value;
    return ReadRegIntegerIfPresent(path, "LangIndex", RegistryView::Bits64).value_or(0);
}

}  // namespace

void SelectLanguage() {
    const std::int32_t langIndex = ReadLangIndex();
    const linepick::Language language = linepick::ChooseLanguage(langIndex, [] { return ::GetOEMCP(); });
    LangStrings = &MessagesFor(language);
    LangFontName = FontFaceFor(language);
}
