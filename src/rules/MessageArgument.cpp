// Messages that name something: "%s" in a message text stands for the name.
#include "MessageArgument.h"

namespace linepick {

std::wstring WithArgument(std::wstring_view text, std::wstring_view argument) {
    constexpr std::wstring_view Placeholder = L"%s";
    const auto at = text.find(Placeholder);
    if (at == std::wstring_view::npos) return std::wstring(text);
    std::wstring result(text.substr(0, at));
    result += argument;
    result += text.substr(at + Placeholder.size());
    return result;
}

}  // namespace linepick
