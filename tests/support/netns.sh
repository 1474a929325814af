# Sourced by tests: private network namespaces with one adapter, so that tests that read or change
# the default gateway never touch this machine's own network. Documentation addresses only.
#
#   netns_up NAME            namespace NAME with adapter lp0 (198.51.100.2/24 and 203.0.113.2/24,
#                            default route via 198.51.100.1); its link peer sits in NAME-peer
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
    local name=$1
    netns_down "$name" 2>/dev/null || true
    ip netns add "$name"
    ip netns add "$name-peer"
    ip link add lp0 netns "$name" type veth peer name lp0peer netns "$name-peer"
    ip -n "$name" link set lo up
    ip -n "$name" addr add 198.51.100.2/24 dev lp0
    ip -n "$name" addr add 203.0.113.2/24 dev lp0
    ip -n "$name" link set lp0 up
    ip -n "$name-peer" addr add 198.51.100.1/24 dev lp0peer
    ip -n "$name-peer" addr add 203.0.113.1/24 dev lp0peer
    ip -n "$name-peer" link set lp0peer up
    ip -n "$name" route replace default via 198.51.100.1 dev lp0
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
