# Sourced by tests: private network namespaces with one adapter, so that tests that read or change
# the default gateway never touch this machine's own network. Documentation addresses only.
#
#   netns_up NAME [LINK]     namespace NAME with one adapter, the link LINK (lp0 when not given;
#                            198.51.100.2/24 and 203.0.113.2/24, default route via 198.51.100.1);
#                            its link peer sits in NAME-peer
#   netns_up_two NAME        namespace NAME with two adapters whose link names serve as connection
#                            names: "WLAN" first (198.51.100.2/24, default route via 198.51.100.1
#                            metric 10) and "Ethernet" second (203.0.113.2/24 and 198.51.100.3/24,
#                            default route via 203.0.113.1, metric 0); each peer in NAME-peer
#   netns_up_apart NAME      the same two adapters on networks of their own (see below)
#   netns_up_two_ways NAME   a docked laptop: "ETH" first (203.0.113.20/24, default route via
#                            203.0.113.1 metric 25) and "WIFI" (198.51.100.10/24, default route via
#                            198.51.100.1 metric 50)
#   netns_link_metric NAME LINK
#                            the metric of that link's default route (empty when it has none)
#   netns_link_gateway NAME LINK
#                            the default gateway of one link (empty when it has none)
#   netns_down NAME          removes both namespaces
#   netns_gateway NAME       the default gateway the namespace has now (empty when none)
#   netns_wine NAME PREFIX RUNNER ARGS...
#                            runs a Windows program through the build's wine-run inside NAME with a
#                            Wine prefix of its own, whose server is started there, so that the
#                            adapter table Wine reports is the namespace's
#   netns_wine_stop NAME PREFIX RUNNER
#                            ends that prefix's Wine server
#
# Tests that need a namespace exit with 77 (skipped) when not run as root.

NETNS_SKIP=77

netns_require_root() {
    if [ "$(id -u)" -ne 0 ] || ! command -v ip >/dev/null; then
        echo "network namespace tests need root and iproute2; skipped"
        exit "$NETNS_SKIP"
    fi
}

netns_up() {
    local name=$1 link=${2:-lp0}
    netns_down "$name" 2>/dev/null || true
    ip netns add "$name"
    ip netns add "$name-peer"
    ip link add "$link" netns "$name" type veth peer name peer0 netns "$name-peer"
    ip -n "$name" link set lo up
    ip -n "$name" addr add 198.51.100.2/24 dev "$link"
    ip -n "$name" addr add 203.0.113.2/24 dev "$link"
    ip -n "$name" link set "$link" up
    ip -n "$name-peer" addr add 198.51.100.1/24 dev peer0
    ip -n "$name-peer" addr add 203.0.113.1/24 dev peer0
    ip -n "$name-peer" link set peer0 up
    ip -n "$name" route replace default via 198.51.100.1 dev "$link"
}

# Adapters are listed in index order: WLAN is made first. The stand-in network shell replaces the
# metric-0 default route of the link it is named, so only Ethernet's route is one it can change.
netns_up_two() {
    local name=$1
    netns_two_links "$name"
    ip -n "$name" addr add 198.51.100.2/24 dev WLAN
    ip -n "$name" addr add 203.0.113.2/24 dev Ethernet
    ip -n "$name" addr add 198.51.100.3/24 dev Ethernet
    ip -n "$name" route add default via 198.51.100.1 dev WLAN metric 10
    ip -n "$name" route add default via 203.0.113.1 dev Ethernet
}

# The namespace NAME with two links up (FIRST, made first and so listed first, then SECOND; WLAN and
# Ethernet unless named), without addresses; their peers up in NAME-peer.
netns_two_links() {
    local name=$1 first=${2:-WLAN} second=${3:-Ethernet}
    netns_down "$name" 2>/dev/null || true
    ip netns add "$name"
    ip netns add "$name-peer"
    ip link add "$first" netns "$name" type veth peer name peer0 netns "$name-peer"
    ip link add "$second" netns "$name" type veth peer name peer1 netns "$name-peer"
    ip -n "$name" link set lo up
    ip -n "$name" link set "$first" up
    ip -n "$name" link set "$second" up
    ip -n "$name-peer" link set peer0 up
    ip -n "$name-peer" link set peer1 up
}

netns_link_gateway() {
    ip -n "$1" route show default dev "$2" | awk '/^default via/ { print $3; exit }'
}

netns_down() {
    local name=$1
    ip netns del "$name" 2>/dev/null || true
    ip netns del "$name-peer" 2>/dev/null || true
}

netns_gateway() {
    ip -n "$1" route show default | awk '/^default via/ { print $3; exit }'
}

netns_wine() {
    local name=$1 prefix=$2 runner=$3
    shift 3
    ip netns exec "$name" env LINEPICK_WINEPREFIX="$prefix" "$runner" "$@"
}

netns_wine_stop() {
    local name=$1 prefix=$2 runner=$3
    ip netns exec "$name" env LINEPICK_WINEPREFIX="$prefix" "$runner" --stop
}

# Two adapters on networks of their own, as a PC with a wired and a wireless line: "WLAN" first
# (198.51.100.2/24, default route via 198.51.100.1 metric 10) and "Ethernet" second (203.0.113.2/24,
# default route via 203.0.113.1 metric 5: the default route the system uses); each peer in NAME-peer.
netns_up_apart() {
    local name=$1
    netns_two_links "$name"
    ip -n "$name" addr add 198.51.100.2/24 dev WLAN
    ip -n "$name" addr add 203.0.113.2/24 dev Ethernet
    ip -n "$name" route add default via 198.51.100.1 dev WLAN metric 10
    ip -n "$name" route add default via 203.0.113.1 dev Ethernet metric 5
}

# Two connections that each carry a default route, as a docked laptop with Ethernet to one line's router and
# Wi-Fi to another's: ETH's route (the lower metric) carries the traffic.
netns_up_two_ways() {
    local name=$1
    netns_two_links "$name" ETH WIFI
    ip -n "$name" addr add 203.0.113.20/24 dev ETH
    ip -n "$name" addr add 198.51.100.10/24 dev WIFI
    ip -n "$name" route add default via 203.0.113.1 dev ETH metric 25
    ip -n "$name" route add default via 198.51.100.1 dev WIFI metric 50
}

netns_link_metric() {
    ip -n "$1" route show default dev "$2" | awk '/^default via/ { for (i = 1; i < NF; i++) if ($i == "metric") { print $(i + 1); exit } }'
}
