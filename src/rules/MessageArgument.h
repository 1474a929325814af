// Messages that name something: "%s" in a message text stands for the name.
#pragma once
#include <string>
#include <string_view>

namespace linepick {

// text with its first "%s" replaced by argument; text unchanged when it holds none. The argument is
// inserted as it is: a "%s" inside it is never replaced in turn.
std::wstring WithArgument(std::wstring_view text, std::wstring_view argument);

}  // namespace linepick
