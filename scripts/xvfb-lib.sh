# Sourced by the scripts: gives the Wine programs an X display, starting Xvfb when there is none.
start_display_if_needed() {
    if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then return 0; fi
    local n
    for n in $(seq 90 140); do
        [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ] && continue
        Xvfb ":${n}" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        LINEPICK_XVFB_PID=$!
        export DISPLAY=":${n}"
        local i
        for i in $(seq 1 100); do
            [ -e "/tmp/.X11-unix/X${n}" ] && return 0
            sleep 0.1
        done
        kill "$LINEPICK_XVFB_PID" 2>/dev/null || true
    done
    echo "Could not start Xvfb" >&2
    return 1
}

stop_display() {
    if [ -n "${LINEPICK_XVFB_PID:-}" ]; then kill "$LINEPICK_XVFB_PID" 2>/dev/null || true; fi
}
