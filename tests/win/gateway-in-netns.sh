#!/bin/bash
# The gateway query against a real adapter table: Wine inside a private network namespace reports
# the namespace's default route, and the query follows it when the route changes.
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

# The query's result, or "unchanged" when it left the text as it was.
read_gateway() {
    netns_wine "$ns" "$prefix" "$runner" "$printer" </dev/null 2>/dev/null | tr -d '\r'
}

expect_gateway() {
    local what=$1 expected=$2 seen
    seen=$(read_gateway)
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

exit $((failures > 0))
