# Sourced by scripts/soak, scripts/check-documents and scripts/check-core-picker: how they run the
# programs of a build. UC3842_EMULATOR is the emulator of a cross build (ctest sets it:
# qemu-aarch64 in scripts/check-arm64, nothing in a native build); the array `emulator` holds it,
# or nothing, to go before a program: "${emulator[@]}" "$program" ... (so that $! of a program
# started in the background is the process that runs it).
#
# read_places <form-geometry> sets the assignments that form-geometry prints (tabs, page_fields,
# frequency, volume, power, pickers), and returns 1 with its messages if it fails.
emulator=(${UC3842_EMULATOR:+"$UC3842_EMULATOR"})
read_places() {
    local places errors
    errors=$(mktemp)
    if ! places=$(QT_QPA_PLATFORM=offscreen "${emulator[@]}" "$1" 2>"$errors"); then
        echo "$(basename "$0"): $1 failed:" >&2
        cat "$errors" >&2
        rm -f "$errors"
        return 1
    fi
    rm -f "$errors"
    eval "$places"
}
