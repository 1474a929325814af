// The language chosen at start: LangIndex of the product suite, or else the OEM code page.
#include "LanguageSelection.h"

#include <windows.h>

#include "RegistryInteger.h"

namespace linepick {

namespace {

// Key and value that the maker's product suite writes, and administrators set, to choose the language.
constexpr char LanguageKeyPath[] = "HKEY_LOCAL_MACHINE\\Software\\TessaroHolvik";
constexpr char LanguageValueName[] = "LangIndex";

// The suite writes LangIndex in the 32-bit view; an administrator with the 64-bit Registry Editor writes
// it in the 64-bit view. The 32-bit view's value counts whenever it is there, even when it gives 0.
std::int32_t ReadLangIndex() {
    if (const auto value = ReadRegIntegerIfPresent(LanguageKeyPath, LanguageValueName, RegistryView::Bits32)) {
        return *value;
    }
    return ReadRegIntegerIfPresent(LanguageKeyPath, LanguageValueName, RegistryView::Bits64).value_or(0);
}

}  // namespace

LanguageTexts SelectLanguage() {
    const std::int32_t langIndex = ReadLangIndex();
    const linepick::Language language = linepick::ChooseLanguage(langIndex, [] { return ::GetOEMCP(); });
    return TextsFor(language);
}

}  // namespace linepick
