// Connection names compared as Windows compares them.
#pragma once
#include <string_view>

namespace linepick {

// A configured connection name (UTF-8) and an adapter's, compared as Windows compares connection
// names: ordinal, ignoring letter case.
bool SameConnectionName(std::string_view configured, std::string_view adapter);

}  // namespace linepick
