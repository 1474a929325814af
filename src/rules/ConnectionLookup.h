// Which connection a line's commands name, as the system found it.
#pragma once
#include <string>

namespace linepick {

enum class ConnectionState {
    Found,             // the commands name it; its gateway can be read (or the adapter table cannot be read at all)
    NoSuchConnection,  // the adapter table was read, and no adapter carries the name
};

struct ConnectionLookup {
    ConnectionState state = ConnectionState::Found;
    // The connection as the network shell and the adapter table know it: environment references expanded.
    std::string name;
};

}  // namespace linepick
