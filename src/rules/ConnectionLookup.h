// Which connection a line's commands name, as the system found it, or why there is none.
#pragma once
#include <string>

namespace linepick {

enum class ConnectionState {
    Found,               // the commands name it; its gateway can be read (or the adapter table cannot be read at all)
    NoSuchConnection,    // the adapter table was read, and no adapter carries the configured name
    NotConnected,        // the configured connection is there, but down or without an IPv4 address
    NoneReachesGateway,  // no connection named: no connected adapter is on the network of the line's gateway
    NoneConnected,       // no connection named, a line without a gateway, and no adapter is connected
};

struct ConnectionLookup {
    ConnectionState state = ConnectionState::Found;
    // What the status names: the connection as the network shell and the adapter table know it
    // (environment references expanded); for NoneReachesGateway the line's gateway, expanded.
    std::string name;
};

}  // namespace linepick
