// The stored form of the status bar's caption and address.
#include "Scramble.h"

namespace linepick {

void Unscramble(std::string& value) {
    for (char& c : value) c = UnscrambleByte(c);
}

}  // namespace linepick
