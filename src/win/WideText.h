// Conversions between the program's texts and the wide texts that the system's W calls take.
#pragma once
#include <string>
#include <string_view>

namespace linepick {

// Every byte converted through the ANSI code page; an empty text stays empty.
std::wstring AnsiToWide(std::string_view text);

// Configuration texts are UTF-8 inside the program; these carry them to and from the system.
std::wstring Utf8ToWide(std::string_view text);
std::string WideToUtf8(std::wstring_view text);
// Bytes of the ANSI code page as UTF-8 (the same characters the system would read in them).
std::string AnsiToUtf8(std::string_view text);
// Bytes of the OEM code page (what console programs print) as UTF-8.
std::string OemToUtf8(std::string_view text);

}  // namespace linepick
