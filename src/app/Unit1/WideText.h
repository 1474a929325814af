// Narrow texts in the system's ANSI code page, turned into the wide texts that windows show.
#pragma once
#include <string>
#include <string_view>

// Every byte converted through the ANSI code page; an empty text stays empty.
std::wstring AnsiToWide(std::string_view text);
