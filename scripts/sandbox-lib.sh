# Sourced by scripts/demo and scripts/screenshots: Linepick under Wine inside a private network
# namespace, with the test stand-in in place of the network shell, so that a click changes only the
# namespace's default route, and with a Chinese font standing in for the faces the window asks for.
#
#   sandbox_prepare_prefix NS PREFIX   makes PREFIX once (its server started in NS), puts the stand-in
#                                      network shell and browser into it and maps the CJK faces
#   sandbox_wine NS PREFIX ARGS...     runs a Windows program there in the locale $SANDBOX_LOCALE
#   sandbox_start_window_manager       starts openbox on $DISPLAY unless a window manager runs there
#   sandbox_stop_window_manager
#   sandbox_show_netsh_log FILE        prints the network shell runs that the stand-in recorded
# Needs: root="<source tree>", build="<windows-x64 build tree>", tests/support/netns.sh sourced.

SANDBOX_DLL_OVERRIDES="mscoree,mshtml=;netsh.exe=n"

# Faces the window asks for in Chinese (and their usual relatives), drawn with WenQuanYi Zen Hei.
SANDBOX_CJK_FACES=("SimSun" "宋体" "NSimSun" "新宋体" "MingLiU" "細明體" "PMingLiU" "新細明體")
SANDBOX_CJK_FONT="WenQuanYi Zen Hei"

# The locale of the Windows programs (Wine takes their code pages from LC_ALL).
SANDBOX_LOCALE=en_US.UTF-8

sandbox_wine() {
    local ns=$1 prefix=$2
    shift 2
    ip netns exec "$ns" env LINEPICK_WINEPREFIX="$prefix" WINEDLLOVERRIDES="$SANDBOX_DLL_OVERRIDES" \
        LANG="$SANDBOX_LOCALE" LC_ALL="$SANDBOX_LOCALE" "$build/wine-run" "$@"
}

sandbox_prepare_prefix() {
    local ns=$1 prefix=$2
    # A server of this prefix that runs elsewhere would report another network.
    LINEPICK_WINEPREFIX="$prefix" "$build/wine-run" --stop
    sandbox_wine "$ns" "$prefix" --warm-up 2>/dev/null
    if [ ! -f "$prefix/.linepick-sandbox-ready" ]; then
        # A registry file in UTF-16 keeps the Chinese face names intact whatever the locale.
        local reg="$prefix/drive_c/linepick-sandbox.reg" face
        {
            printf '\xff\xfe'
            {
                printf 'Windows Registry Editor Version 5.00\r\n\r\n'
                printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
                for face in "${SANDBOX_CJK_FACES[@]}"; do printf '"%s"="%s"\r\n' "$face" "$SANDBOX_CJK_FONT"; done
                printf '\r\n'
                for scheme in http https; do
                    printf '[HKEY_CLASSES_ROOT\\%s\\shell\\open\\command]\r\n' "$scheme"
                    printf '@="\\"C:\\\\linepick-sandbox\\\\url_recorder.exe\\" \\"%%1\\""\r\n\r\n'
                done
            } | iconv -f UTF-8 -t UTF-16LE
        } >"$reg"
        sandbox_wine "$ns" "$prefix" regedit /s 'C:\linepick-sandbox.reg' </dev/null >/dev/null 2>&1
        touch "$prefix/.linepick-sandbox-ready"
    fi
    mkdir -p "$prefix/drive_c/linepick-sandbox"
    cp "$build/tests/e2e/url_recorder.exe" "$prefix/drive_c/linepick-sandbox/"
    cp "$build/tests/e2e/fake_netsh.exe" "$prefix/drive_c/windows/system32/netsh.exe"
}

SANDBOX_WM_PID=
sandbox_start_window_manager() {
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then return 0; fi
    openbox >/dev/null 2>&1 &
    SANDBOX_WM_PID=$!
    local i
    for i in $(seq 1 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    echo "openbox did not start; the window shows without a title bar" >&2
}

sandbox_stop_window_manager() {
    if [ -n "$SANDBOX_WM_PID" ]; then kill "$SANDBOX_WM_PID" 2>/dev/null || true; wait "$SANDBOX_WM_PID" 2>/dev/null || true; fi
    SANDBOX_WM_PID=
}

sandbox_show_netsh_log() {
    [ -s "$1" ] || { echo "  (no network shell command ran)"; return 0; }
    python3 - "$1" <<'PY'
import json, sys
for line in open(sys.argv[1], encoding="ascii"):
    if line.strip():
        run = json.loads(line)
        print("  " + bytes.fromhex(run["cmdline_hex"]).decode("latin-1") + f"   (exit {run['exit']})")
PY
}
