// Which connection a line's commands name, as the system found it, or why there is none.
#pragma once
#include <string>

namespace linepick {

enum class ConnectionState {
    Found,               // name: the connection the commands name
    NoSuchConnection,    // name: the configured connection, which no adapter carries
    NotConnected,        // name: the configured connection, there but down or without an IPv4 address
    NoneReachesGateway,  // name: the line's gateway, on no connected adapter's network
    NoneConnected,       // a line without a gateway, and no adapter is connected
};

struct ConnectionLookup {
    ConnectionState state = ConnectionState::Found;
    // The connection as the network shell and the adapter table know it: environment references expanded.
    std::string name;
};

}  // namespace linepick
