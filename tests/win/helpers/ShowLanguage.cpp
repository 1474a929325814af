// Test helper: chooses the language as the program does at start and prints what it chose.
// Output lines: "oemcp N", "face HEX", then "text HEX" for every message; HEX is the UTF-8 of the text.
// With "--table english|simplified|traditional" it prints that language's face and texts instead.
#include <windows.h>

#include <cstdio>
#include <string>

#include "LanguageSelection.h"

using namespace linepick;

namespace {

std::string Utf8Hex(const std::wstring& text) {
    std::string utf8;
    if (!text.empty()) {
        const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                               nullptr, nullptr);
        utf8.resize(static_cast<std::size_t>(size));
        ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr,
                              nullptr);
    }
    std::string hex;
    char digits[3];
    for (unsigned char byte : utf8) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

void PrintLanguage(const std::wstring& face, const MessageTable& texts) {
    std::printf("face %s\n", Utf8Hex(face).c_str());
    for (const wchar_t* text : texts) std::printf("text %s\n", Utf8Hex(text).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--table") {
        const std::string name = argv[2];
        linepick::Language language;
        if (name == "english") {
            language = linepick::Language::English;
        } else if (name == "simplified") {
            language = linepick::Language::SimplifiedChinese;
        } else if (name == "traditional") {
            language = linepick::Language::TraditionalChinese;
        } else {
            std::fprintf(stderr, "unknown language %s\n", name.c_str());
            return 2;
        }
        PrintLanguage(FontFaceFor(language), MessagesFor(language));
        return 0;
    }
    const LanguageTexts chosen = SelectLanguage();
    std::printf("oemcp %u\n", ::GetOEMCP());
    PrintLanguage(chosen.fontFace, *chosen.messages);
    return 0;
}
