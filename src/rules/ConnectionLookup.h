// Which connection a line's commands name, as the system's tables show it, or why there is none.
#pragma once
#include <string>

namespace linepick {

enum class ConnectionState {
    Found,               // an adapter of the table carries it, connected with an IPv4 address
    TableUnreadable,     // the adapter table cannot be read: the configured name (or the default one) stands
    NoSuchConnection,    // the adapter table was read, and no adapter carries the configured name
    NotConnected,        // the configured connection is there, but down or without an IPv4 address
    NoneReachesGateway,  // no connection named: no connected adapter is on the network of the line's gateway
    NoneConnected,       // no connection named, a line without a gateway, and no adapter is connected
    NoDefaultRoute,      // no connection named, a line without a gateway, and no connected adapter has a default route
};

// Whether the commands may name the connection.
inline bool Switchable(ConnectionState state) {
    return state == ConnectionState::Found || state == ConnectionState::TableUnreadable;
}

struct ConnectionLookup {
    ConnectionState state = ConnectionState::Found;
    // What the status names: the connection as the network shell and the adapter table know it
    // (environment references expanded); for NoneReachesGateway the line's gateway, expanded.
    std::string name;
};

}  // namespace linepick
