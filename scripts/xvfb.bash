# Sourced by scripts/soak and scripts/check-package: start_xvfb <log file> [screen] starts Xvfb
# on a display that it picks itself and reports once it listens (-displayfd), so that two servers
# started at once can never take the same display, exports DISPLAY and sets xvfb_pid. Returns 1
# if the server did not start; the caller ends it with kill "$xvfb_pid".
start_xvfb() {
    local log=$1 screen=${2:-1024x768x24} reported number
    reported=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$reported" >"$log" 2>&1 &
    xvfb_pid=$!
    # The number arrives as one line once the server listens.
    for _ in $(seq 100); do
        [[ -s $reported && -z $(tail -c 1 "$reported") ]] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    number=$(head -1 "$reported")
    rm -f "$reported"
    if [[ ! $number =~ ^[0-9]+$ ]]; then
        echo "Xvfb did not start:" >&2
        tail -5 "$log" >&2
        return 1
    fi
    export DISPLAY=:$number
}
