// The choice of language from LangIndex and the OEM code page.
#include <gtest/gtest.h>

#include "LanguageChoice.h"

using namespace linepick;

TEST(ChooseLanguage, LangIndexDecidesAndTheCodePageIsNotAsked) {
    struct Case {
        std::int32_t index;
        Language language;
    } cases[] = {
        {1, Language::SimplifiedChinese}, {2, Language::TraditionalChinese}, {3, Language::English},
        {-1, Language::English},          {INT32_MIN, Language::English},    {INT32_MAX, Language::English},
    };
    for (const auto& c : cases) {
        for (unsigned codePage : {936u, 950u, 437u}) {
            int asked = 0;
            const auto language = ChooseLanguage(c.index, [&] {
                ++asked;
                return codePage;
            });
            EXPECT_EQ(language, c.language) << "index " << c.index << ", code page " << codePage;
            EXPECT_EQ(asked, 0) << "index " << c.index;
        }
    }
}

TEST(ChooseLanguage, IndexZeroAsksTheOemCodePageOnce) {
    struct Case {
        unsigned codePage;
        Language language;
    } cases[] = {
        {936, Language::SimplifiedChinese}, {950, Language::TraditionalChinese},
        {437, Language::English},           {850, Language::English},
        {932, Language::English},           {949, Language::English},
        {65001, Language::English},         {0, Language::English},
    };
    for (const auto& c : cases) {
        int asked = 0;
        EXPECT_EQ(ChooseLanguage(0,
                                 [&] {
                                     ++asked;
                                     return c.codePage;
                                 }),
                  c.language)
            << "code page " << c.codePage;
        EXPECT_EQ(asked, 1) << "code page " << c.codePage;
    }
}
