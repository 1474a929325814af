// Stand-in for the system's network shell in the whole-program tests: logs how it was started and
// applies "set address "NAME" ... gateway=X" to the default route of the link called NAME (keeping
// that route's metric) when the namespace has an adapter of that name, else to the namespace's default
// route. "set interface interface="NAME" metric=N" is applied as Windows applies an interface metric to
// the route that the gateway command made (its own metric 1): that link's default route gets metric N + 1.
// With LINEPICK_FAKE_NETSH_METRICS, the links it lists keep their interface metric apart, as Windows does: a link's
// default route has the metric of the route itself (0 as the namespace made it, 1 once a gateway command set it)
// plus the link's interface metric; "metric=N" sets the interface metric, "metric=automatic" gives the link its
// starting one back.
//
// Environment:
//   LINEPICK_FAKE_NETSH_LOG       file (Windows path) that gets one JSON line per run (with whether the
//                                 Administrators group is enabled in the token it got from its caller)
//   LINEPICK_FAKE_NETSH_STARTED   file (Windows path) that gets one JSON line as each run starts
//   LINEPICK_FAKE_NETSH_FAIL      comma-separated steps that fail: gateway, dns1, dns2 or all
//                                 (exit code 1, nothing changed)
//   LINEPICK_FAKE_NETSH_SAYS      text it prints on its standard output before it ends ("\n" for a line break)
//   LINEPICK_FAKE_NETSH_APPLY     "0": the gateway step succeeds but leaves the route as it is
//   LINEPICK_FAKE_NETSH_DELAY_MS  time each run takes before it acts
//   LINEPICK_FAKE_NETSH_DEVICE    the adapter whose default route is set when no adapter carries the
//                                 name in the command (lp0 when unset)
//   LINEPICK_FAKE_NETSH_METRICS   file (Windows path) of one line per link: "NAME CURRENT AUTOMATIC OWN", its
//                                 interface metric now, the one the system chose, and its default route's own
//                                 metric; rewritten by each metric and gateway command (Wine's route table reads
//                                 a metric's digits as hexadecimal, so the sum is kept here, not read back)
//   LINEPICK_FAKE_NETSH_APPLY_AFTER_MS
//                                 the run returns at once and the route changes this long after it,
//                                 as a system that takes a moment to report the new gateway
// Before <windows.h>, which would otherwise bring in the older socket header.
#include <winsock2.h>

#include <windows.h>

#include <iphlpapi.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "RecordFile.h"

namespace {

using linepick_e2e::Hex;

// The caller's token came with this process: whether the process that started the network shell had the rights.
bool AdministratorsGroupEnabled() {
    BYTE sid[SECURITY_MAX_SID_SIZE];
    DWORD size = sizeof sid;
    BOOL member = FALSE;
    return CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, sid, &size) &&
           CheckTokenMembership(nullptr, sid, &member) && member;
}

std::string EnvText(const char* name) {
    char buffer[1024];
    const DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
    return (length > 0 && length < sizeof buffer) ? std::string(buffer, length) : std::string();
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Which of the three switch steps a command line asks for.
std::string StepOf(const std::string& commandLine) {
    const std::string lower = Lower(commandLine);
    if (lower.find(" set address ") != std::string::npos) return "gateway";
    if (lower.find(" set dns ") != std::string::npos) return "dns1";
    if (lower.find(" add dns ") != std::string::npos) return "dns2";
    if (lower.find(" set interface ") != std::string::npos) return "metric";
    return "other";
}

bool StepFails(const std::string& step) {
    std::string failing = ",";
    failing.append(Lower(EnvText("LINEPICK_FAKE_NETSH_FAIL"))).append(",");
    std::string wanted = ",";
    wanted.append(step).append(",");
    return failing.find(",all,") != std::string::npos || failing.find(wanted) != std::string::npos;
}

// The value after "gateway=" up to the next blank.
std::string GatewayValue(const std::string& commandLine) {
    const std::string key = "gateway=";
    const std::size_t at = Lower(commandLine).find(key);
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size();
    const std::size_t end = commandLine.find_first_of(" \t\"", start);
    return commandLine.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool IsAddressText(const std::string& text) {
    if (text.empty() || text.size() > 15) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.')) return false;
    return true;
}

// The connection named in a gateway command (set address "NAME" ...) or a metric command
// (set interface interface="NAME" ...).
std::string ConnectionOf(const std::string& commandLine, const std::string& key = " set address \"") {
    const std::size_t at = Lower(commandLine).find(key);
    if (at == std::string::npos) return {};
    const std::size_t start = at + key.size();
    const std::size_t end = commandLine.find('"', start);
    return end == std::string::npos ? std::string() : commandLine.substr(start, end - start);
}

// The adapter whose name equals name as Windows compares connection names, with its first IPv4
// gateway (empty when it has none); found false when there is no such adapter.
struct NamedAdapter {
    bool found = false;
    std::string linkName;
    std::string gateway;
    DWORD index = 0;
};

NamedAdapter FindAdapter(const std::string& name) {
    NamedAdapter result;
    if (name.empty()) return result;
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
    std::wstring wide(wideLength, L'\0');
    MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), wide.data(), wideLength);
    ULONG size = 64 * 1024;
    std::vector<unsigned char> block(size);
    auto* adapters = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(block.data());
    if (GetAdaptersAddresses(AF_INET, GAA_FLAG_INCLUDE_GATEWAYS, nullptr, adapters, &size) != NO_ERROR) return result;
    for (auto* adapter = adapters; adapter; adapter = adapter->Next) {
        if (!adapter->FriendlyName ||
            CompareStringOrdinal(adapter->FriendlyName, -1, wide.c_str(), -1, TRUE) != CSTR_EQUAL)
            continue;
        result.found = true;
        // The link's own spelling: Linux link names are told apart by letter case.
        char linkName[64] = {};
        WideCharToMultiByte(CP_ACP, 0, adapter->FriendlyName, -1, linkName, sizeof linkName - 1, nullptr, nullptr);
        result.linkName = linkName;
        result.index = adapter->IfIndex;
        for (auto* gateway = adapter->FirstGatewayAddress; gateway; gateway = gateway->Next) {
            const auto* address = gateway->Address.lpSockaddr;
            if (!address || address->sa_family != AF_INET) continue;
            const auto* bytes = reinterpret_cast<const unsigned char*>(
                &reinterpret_cast<const sockaddr_in*>(address)->sin_addr);
            char text[16];
            std::snprintf(text, sizeof text, "%u.%u.%u.%u", bytes[0], bytes[1], bytes[2], bytes[3]);
            result.gateway = text;
            break;
        }
        return result;
    }
    return result;
}

// The gateway that the system reports for the first adapter, as the program reads it.
std::string FirstAdapterGateway() {
    ULONG size = 0;
    if (GetAdaptersInfo(nullptr, &size) != ERROR_BUFFER_OVERFLOW || size == 0) return {};
    std::string buffer(size, '\0');
    auto* adapters = reinterpret_cast<IP_ADAPTER_INFO*>(buffer.data());
    if (GetAdaptersInfo(adapters, &size) != NO_ERROR) return {};
    return adapters->GatewayList.IpAddress.String;
}

bool StartUnixCommand(std::string command, HANDLE* process) {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info))
        return false;
    CloseHandle(info.hThread);
    if (process)
        *process = info.hProcess;
    else
        CloseHandle(info.hProcess);
    return true;
}

// The interface metrics of the links LINEPICK_FAKE_NETSH_METRICS lists: now and as the system chose them.
struct InterfaceMetric {
    unsigned long current = 0;
    unsigned long automatic = 0;
    unsigned long route = 0;  // the default route's own metric
};

std::map<std::string, InterfaceMetric> ReadInterfaceMetrics() {
    std::map<std::string, InterfaceMetric> metrics;
    const std::string path = EnvText("LINEPICK_FAKE_NETSH_METRICS");
    if (path.empty()) return metrics;
    std::ifstream file(path);
    std::string name;
    InterfaceMetric metric;
    while (file >> name >> metric.current >> metric.automatic >> metric.route) metrics[name] = metric;
    return metrics;
}

void WriteInterfaceMetrics(const std::map<std::string, InterfaceMetric>& metrics) {
    std::ofstream file(EnvText("LINEPICK_FAKE_NETSH_METRICS"), std::ios::trunc);
    for (const auto& [name, metric] : metrics)
        file << name << ' ' << metric.current << ' ' << metric.automatic << ' ' << metric.route << '\n';
}

// Wine starts Unix programs through CreateProcess, but neither their end nor their exit code reaches
// the caller reliably; so the run lasts until the system reports the new gateway (or a bound passes),
// as a real network shell returns only once the route is set. With a delay, the route is set by a
// detached shell that outlives this run, and the run returns at once.
bool ReplaceDefaultRoute(const std::string& gateway, const std::string& connection) {
    const NamedAdapter named = FindAdapter(connection);
    std::string device = named.found ? named.linkName : EnvText("LINEPICK_FAKE_NETSH_DEVICE");
    if (device.empty()) device = "lp0";
    // The link's default route keeps its metric, so that another link's route of another metric stays
    // as it is (a route is replaced where destination and metric are the same).
    const std::string metric = "$(/usr/sbin/ip route show default dev " + device +
                               " | sed -n 's/.* metric \\([0-9]*\\).*/\\1/p' | head -n 1)";
    std::string route = "m=" + metric + "; exec /usr/sbin/ip route replace default via " + gateway + " dev " + device +
                        " metric ${m:-0}";
    // A link whose interface metric is kept apart: the gateway's static route has its own metric 1 (gwmetric=1)
    // plus the interface's, and the route it replaces goes.
    auto metrics = ReadInterfaceMetrics();
    if (const auto kept = metrics.find(device); kept != metrics.end()) {
        kept->second.route = 1;
        WriteInterfaceMetrics(metrics);
        route = "/usr/sbin/ip route del default dev " + device + "; exec /usr/sbin/ip route add default via " +
                gateway + " dev " + device + " metric " + std::to_string(kept->second.route + kept->second.current);
    }
    const std::string delay = EnvText("LINEPICK_FAKE_NETSH_APPLY_AFTER_MS");
    if (!delay.empty()) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.3f", std::strtoul(delay.c_str(), nullptr, 10) / 1000.0);
        return StartUnixCommand("/bin/sh -c \"sleep " + std::string(seconds) + "; " + route + "\"", nullptr);
    }
    HANDLE process = nullptr;
    if (!StartUnixCommand("/bin/sh -c \"" + route + "\"", &process)) return false;
    WaitForSingleObject(process, 30000);
    CloseHandle(process);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        if ((named.found ? FindAdapter(connection).gateway : FirstAdapterGateway()) == gateway) return true;
        Sleep(10);
    }
    return false;
}

// The metric the system reports for the default route of interface index; -1 when it has none.
long DefaultRouteMetric(DWORD index) {
    ULONG size = 64 * 1024;
    std::vector<unsigned char> block(size);
    auto* table = reinterpret_cast<MIB_IPFORWARDTABLE*>(block.data());
    if (GetIpForwardTable(table, &size, FALSE) != NO_ERROR) return -1;
    for (DWORD row = 0; row < table->dwNumEntries; ++row) {
        const MIB_IPFORWARDROW& route = table->table[row];
        if (route.dwForwardDest == 0 && route.dwForwardMask == 0 && route.dwForwardIfIndex == index)
            return static_cast<long>(route.dwForwardMetric1);
    }
    return -1;
}

// The link's default route gets metric N + 1 (its gateway kept); the run lasts until the system reports a
// change of that route's metric (or a bound passes).
bool ApplyInterfaceMetric(const std::string& commandLine) {
    const NamedAdapter named = FindAdapter(ConnectionOf(commandLine, " set interface interface=\""));
    const std::string key = "metric=";
    const std::size_t at = Lower(commandLine).find(key);
    if (!named.found || named.gateway.empty() || at == std::string::npos) return false;
    const std::string value = Lower(commandLine.substr(at + key.size()));
    const bool automatic = value.rfind("automatic", 0) == 0;
    const unsigned long metric = automatic ? 0 : std::strtoul(value.c_str(), nullptr, 10);
    const long before = DefaultRouteMetric(named.index);
    auto metrics = ReadInterfaceMetrics();
    const auto kept = metrics.find(named.linkName);
    if ((!automatic && metric == 0) || metric > 9999) return false;
    unsigned long routeMetric = metric + 1;
    if (kept != metrics.end()) {
        // The route's own metric stays; only the interface's part of the sum changes.
        const unsigned long was = kept->second.route + kept->second.current;
        kept->second.current = automatic ? kept->second.automatic : metric;
        routeMetric = kept->second.route + kept->second.current;
        WriteInterfaceMetrics(metrics);
        // The same sum again changes nothing: the run ends at once, as the system's would.
        if (routeMetric == was) return true;
    } else if (automatic) {
        return false;
    }
    const std::string route = "/usr/sbin/ip route del default dev " + named.linkName +
                              "; exec /usr/sbin/ip route add default via " + named.gateway + " dev " + named.linkName +
                              " metric " + std::to_string(routeMetric);
    HANDLE process = nullptr;
    if (!StartUnixCommand("/bin/sh -c \"" + route + "\"", &process)) return false;
    WaitForSingleObject(process, 30000);
    CloseHandle(process);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const long now = DefaultRouteMetric(named.index);
        if (now >= 0 && now != before) return true;
        Sleep(10);
    }
    return false;
}

// The enabled state of each line button of the program's window, read without its thread (which
// waits for this run).
BOOL CALLBACK FindProgramWindow(HWND hwnd, LPARAM param) {
    char name[32] = {};
    if (GetClassNameA(hwnd, name, sizeof name) && lstrcmpA(name, "TForm1") == 0) {
        *reinterpret_cast<HWND*>(param) = hwnd;
        return FALSE;
    }
    return TRUE;
}

std::string ButtonsEnabled() {
    HWND window = nullptr;
    EnumWindows(FindProgramWindow, reinterpret_cast<LPARAM>(&window));
    if (!window) return "null";
    std::string list = "[";
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char name[32] = {};
        if (!GetClassNameA(child, name, sizeof name) || lstrcmpiA(name, "Button") != 0) continue;
        if (list.size() > 1) list += ", ";
        list += IsWindowEnabled(child) ? "true" : "false";
    }
    return list + "]";
}

}  // namespace

int main() {
    const std::string commandLine = GetCommandLineA();
    char directory[MAX_PATH + 1] = {};
    GetCurrentDirectoryA(sizeof directory, directory);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);

    const std::string buttons = ButtonsEnabled();
    linepick_e2e::AppendRecord("LINEPICK_FAKE_NETSH_STARTED", "{\"step\": \"" + StepOf(commandLine) + "\"}");
    const std::string delay = EnvText("LINEPICK_FAKE_NETSH_DELAY_MS");
    if (!delay.empty()) Sleep(static_cast<DWORD>(std::strtoul(delay.c_str(), nullptr, 10)));

    const std::string step = StepOf(commandLine);
    int exitCode = 0;
    bool applied = false;
    if (StepFails(step)) {
        exitCode = 1;
    } else if (step == "gateway" && EnvText("LINEPICK_FAKE_NETSH_APPLY") != "0") {
        const std::string gateway = GatewayValue(commandLine);
        // Only a plain dotted address reaches the Unix command line.
        if (IsAddressText(gateway)) applied = ReplaceDefaultRoute(gateway, ConnectionOf(commandLine));
    } else if (step == "metric" && EnvText("LINEPICK_FAKE_NETSH_APPLY") != "0") {
        applied = ApplyInterfaceMetric(commandLine);
    }

    std::string says = EnvText("LINEPICK_FAKE_NETSH_SAYS");
    for (std::size_t at = says.find("\\n"); at != std::string::npos; at = says.find("\\n", at))
        says.replace(at, 2, "\r\n");
    if (!says.empty()) {
        std::fputs(says.c_str(), stdout);
        std::fflush(stdout);
    }

    char numbers[200];
    std::snprintf(numbers, sizeof numbers,
                  "\"flags\": %lu, \"show\": %u, \"exit\": %d, \"applied\": %s, \"administrators\": %s",
                  static_cast<unsigned long>(startup.dwFlags), static_cast<unsigned>(startup.wShowWindow), exitCode,
                  applied ? "true" : "false", AdministratorsGroupEnabled() ? "true" : "false");
    linepick_e2e::AppendRecord("LINEPICK_FAKE_NETSH_LOG", "{\"step\": \"" + step + "\", \"cmdline_hex\": \"" +
                                                              Hex(commandLine) + "\", \"cwd_hex\": \"" +
                                                              Hex(directory) + "\", " + numbers +
                                                              ", \"buttons_enabled\": " + buttons + "}");
    return exitCode;
}
