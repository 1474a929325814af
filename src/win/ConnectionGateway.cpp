// The connection a line's commands name and the gateway it reports, from the system's adapter table.
#include "ConnectionGateway.h"

#include "ConfiguredLines.h"
#include "ConnectionChoice.h"
#include "WideText.h"

namespace linepick {

bool SameConnectionName(std::string_view configured, std::string_view adapter) {
    const std::wstring left = Utf8ToWide(configured);
    const std::wstring right = Utf8ToWide(adapter);
    if (left.size() != right.size()) return false;
    // The empty name is not told apart by the system's compare; equal lengths of zero are equal.
    if (left.empty()) return true;
    return ::CompareStringOrdinal(left.data(), static_cast<int>(left.size()), right.data(),
                                  static_cast<int>(right.size()), TRUE) == CSTR_EQUAL;
}

ConnectionLookup FindLineConnection(const AdapterTable& table, std::string_view configuredName,
                                    std::string_view gateway) {
    const std::string defaultName = InitialConnectionName();
    const std::optional<NetworkAdapters> adapters = table.Read();
    if (!adapters) {
        const bool unnamed = LeavesConnectionToLine(configuredName, defaultName);
        return {ConnectionState::Found, unnamed ? defaultName : std::string(configuredName)};
    }
    return ChooseConnection({configuredName, defaultName, gateway}, *adapters, SameConnectionName);
}

GatewayRead ReadConnectionGateway(const AdapterTable& table, std::string_view connection, std::string& current) {
    if (const std::optional<NetworkAdapters> adapters = table.Read()) {
        const NetworkAdapter* adapter = FindAdapter(*adapters, connection, SameConnectionName);
        if (adapter == nullptr) return GatewayRead::NoSuchConnection;
        current = adapter->gateway;
        return GatewayRead::Read;
    }
    return table.ReadFirstAdapterGateway(current) ? GatewayRead::Read : GatewayRead::Unreadable;
}

std::vector<std::optional<std::string>> ReadLineConnectionGateways(const AdapterTable& table,
                                                                   std::string_view configuredName,
                                                                   const std::vector<std::string>& lineGateways) {
    const std::optional<NetworkAdapters> adapters = table.Read();
    if (!adapters) {
        // Without the table the first adapter's gateway is all there is, for every line.
        std::string current;
        const bool read = table.ReadFirstAdapterGateway(current);
        return std::vector<std::optional<std::string>>(lineGateways.size(),
                                                       read ? std::optional<std::string>(current) : std::nullopt);
    }
    return LineConnectionGateways(configuredName, InitialConnectionName(), lineGateways, *adapters, SameConnectionName);
}

}  // namespace linepick
