// Which language the program speaks.
#include "LanguageChoice.h"

namespace linepick {

Language ChooseLanguage(std::int32_t langIndex, const std::function<unsigned()>& oemCodePage) {
    switch (langIndex) {
    case 1:
        return Language::SimplifiedChinese;
    case 2:
        return Language::TraditionalChinese;
    case 0:
        break;
    default:
        return Language::English;
    }
    switch (oemCodePage()) {
    case 936:
        return Language::SimplifiedChinese;
    case 950:
        return Language::TraditionalChinese;
    default:
        return Language::English;
    }
}

}  // namespace linepick
