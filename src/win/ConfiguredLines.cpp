// The connection every command names until Linepick.ini says otherwise.
#include "ConfiguredLines.h"

#include <string_view>

#include "WideText.h"

namespace linepick {

namespace {

// "本地连接" in GBK: read through the ANSI code page, so a command names it with the very bytes
// it always had, whatever that code page is.
constexpr std::string_view InitialConnectionNameAnsi = "\xB1\xBE\xB5\xD8\xC1\xAC\xBD\xD3";

}  // namespace

std::string InitialConnectionName() { return AnsiToUtf8(InitialConnectionNameAnsi); }

}  // namespace linepick
