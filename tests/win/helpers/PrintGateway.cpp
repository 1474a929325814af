// Test helper: prints what the adapter table gives (to the file argv[1] when given, else to standard
// output). Without argument: the first adapter's gateway of the older table, or "unchanged" when it left
// the text as it was. With "adapters": one line per adapter (name, connected, addresses, gateway,
// default-route metric, route and interface). With "connection NAME GATEWAY": what a line of that gateway names under that
// configured name.
#include <cstdio>
#include <string>

#include "AdapterTable.h"
#include "ConfiguredLines.h"
#include "ConnectionChoice.h"
#include "ConnectionNameCompare.h"
#include "InternetRoute.h"
#include "Ipv4Address.h"

using namespace linepick;

namespace {

std::string Adapters(const AdapterTable& table) {
    const NetworkSnapshot network = table.Read();
    if (!network.adapters) return "unreadable\n";
    const NetworkAdapters& adapters = *network.adapters;
    std::string text;
    for (const auto& adapter : adapters) {
        if (adapter.loopback) continue;
        text.append(adapter.name).append(adapter.connected ? " up" : " down");
        for (const auto& address : adapter.addresses)
            text.append(" ")
                .append(FormatIpv4(address.address))
                .append("/")
                .append(std::to_string(address.prefixLength));
        text.append(" gateway=").append(adapter.gateway);
        const auto metric = network.routes ? DefaultRouteMetric(adapter, *network.routes, adapters) : std::nullopt;
        if (metric) text.append(" metric=").append(std::to_string(*metric));
        text.append("\n");
    }
    return text;
}

const char* StateName(ConnectionState state) {
    switch (state) {
    case ConnectionState::Found:
        return "found";
    case ConnectionState::NoSuchConnection:
        return "no-such-connection";
    case ConnectionState::NotConnected:
        return "not-connected";
    case ConnectionState::NoneReachesGateway:
        return "none-reaches-gateway";
    case ConnectionState::NoneConnected:
        return "none-connected";
    case ConnectionState::NoDefaultRoute:
        return "no-default-route";
    case ConnectionState::TableUnreadable:
        return "table-unreadable";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    const AdapterTable table;
    const std::string what = argc > 1 ? argv[1] : "";
    std::string text;
    int file = 2;
    if (what == "adapters") {
        text = Adapters(table);
    } else if (what == "connection" && argc > 3) {
        // As Linepick.ini would give it: no name, or "*", names none.
        const std::string configured = argv[2];
        const bool named = !configured.empty() && configured != "*";
        const std::string name = named ? configured : InitialConnectionName();
        const ConnectionLookup found = ChooseConnection({name, named, argv[3]}, table.Read(), SameConnectionName);
        text.append(StateName(found.state)).append(" ").append(found.name).append("\n");
        file = 4;
    } else {
        text.append(table.ReadFirstAdapterGateway().value_or("unchanged")).append("\n");
        file = 1;
    }
    FILE* out = argc > file ? std::fopen(argv[file], "wb") : stdout;
    if (out == nullptr) return 3;
    std::fputs(text.c_str(), out);
    if (out != stdout) std::fclose(out);
    return 0;
}
