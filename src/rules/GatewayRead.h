// What one reading of the named connection's gateway found.
#pragma once

namespace linepick {

enum class GatewayRead {
    Read,              // the gateway text was replaced by what the system reports now
    NoSuchConnection,  // the adapter table was read, and no adapter carries the connection's name
    Unreadable,        // nothing could be read; the gateway text is unchanged
};

}  // namespace linepick
