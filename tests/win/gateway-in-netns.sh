#!/bin/bash
# The adapter table against a real one: Wine inside a private network namespace reports the
# namespace's adapters and default routes, and the reading follows them when they change.
#   gateway-in-netns.sh WINE_RUN PRINT_GATEWAY_EXE WINEPREFIX
set -u
runner=$1 printer=$2 prefix=$3
source "$(dirname "$0")/../support/netns.sh"
netns_require_root

ns="lp-platform-os-gw-$$"
wineserver_bin=/usr/lib/wine/wineserver64
[ -x "$wineserver_bin" ] || wineserver_bin=wineserver
failures=0

# Ends the prefix's server and waits until it is gone, so the next start happens where it is asked for.
stop_wine() {
    netns_wine_stop "$ns" "$prefix" "$runner"
    ip netns exec "$ns" env WINEPREFIX="$prefix" "$wineserver_bin" -w </dev/null >/dev/null 2>&1 || true
}
cleanup() {
    stop_wine
    netns_down "$ns"
}
trap cleanup EXIT

# What the helper prints for ARGS (the first adapter's gateway without any, or "unchanged" when it
# left the text as it was).
read_table() {
    netns_wine "$ns" "$prefix" "$runner" "$printer" "$@" </dev/null 2>/dev/null | tr -d '\r'
}

expect_gateway() {
    local what=$1 expected=$2
    shift 2
    local seen
    seen=$(read_table "$@")
    if [ "$seen" = "$expected" ]; then
        echo "ok: $what: $seen"
    else
        echo "FAILED: $what: expected '$expected', got '$seen'"
        failures=$((failures + 1))
    fi
}

netns_up "$ns"
# The first start makes the prefix (several seconds) and starts its server inside the namespace,
# with no output of ours held open by Wine's daemons.
netns_wine "$ns" "$prefix" "$runner" --warm-up

expect_gateway "the namespace's default route" "198.51.100.1"
ip -n "$ns" route replace default via 203.0.113.1 dev lp0
expect_gateway "after the default route changed" "203.0.113.1"

# An adapter without a default route is still listed, with the gateway the system writes as 0.0.0.0.
ip -n "$ns" route del default
expect_gateway "adapter without a default route" "0.0.0.0"

# No adapter but the loopback one: the table cannot be read and the text stays as it was. Wine's
# device service keeps the interface list it has seen, so its server starts afresh for this.
stop_wine
ip -n "$ns" link del lp0
netns_wine "$ns" "$prefix" "$runner" --warm-up
expect_gateway "no network adapter" "unchanged"

# Two adapters on networks of their own: each line's connection is the adapter on whose network its
# gateway lies; a line without a gateway takes the default route with the lowest metric (Ethernet's,
# though WLAN is listed first).
stop_wine
netns_up_apart "$ns"
netns_wine "$ns" "$prefix" "$runner" --warm-up
expect_gateway "a gateway on the first adapter's network" "found WLAN" connection "" 198.51.100.254
expect_gateway "a gateway on the second adapter's network" "found Ethernet" connection "*" 203.0.113.254
expect_gateway "a gateway on no adapter's network" "none-reaches-gateway 192.0.2.1" connection "" 192.0.2.1
expect_gateway "a line without a gateway: the lowest default-route metric" "found Ethernet" connection "" ""
expect_gateway "a named connection wherever the gateway lies" "found WLAN" connection "WLAN" 203.0.113.254
ip -n "$ns" route del default dev WLAN
ip -n "$ns" route add default via 198.51.100.1 dev WLAN metric 1
expect_gateway "after the first adapter's default route got the lowest metric" "found WLAN" connection "" ""

# A link that goes down keeps its address listed, loses its gateway and counts as not connected.
ip -n "$ns" link set Ethernet down
expect_gateway "the table with a link down" "WLAN up 198.51.100.2/24 gateway=198.51.100.1 metric=1
Ethernet down 203.0.113.2/24 gateway=0.0.0.0" adapters
expect_gateway "the named connection whose link is down" "not-connected Ethernet" connection "Ethernet" 203.0.113.9
expect_gateway "unnamed, the gateway on the down link's network" "none-reaches-gateway 203.0.113.9" \
    connection "" 203.0.113.9

exit $((failures > 0))
