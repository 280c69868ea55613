# Sourced by the browser edition's scripts that need the desktop program's code built
# (scripts/build-web-page, scripts/compare-web-screens).
# desktop_build <root> <font folder>: sets `desktop` to the desktop build to build in and
# `desktop_first` to whether nothing is built there yet. It is the one UC3842_DESKTOP_BUILD names
# (./run test passes build/), configured if it is not yet; else build/ when that is a build of this
# tree with the same window font (./run's, so that nothing is compiled twice); else
# build-web/desktop, configured here.
desktop_build() {
    local root=$1 fonts=$2
    cached() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt" 2>/dev/null; }
    if [[ -n ${UC3842_DESKTOP_BUILD:-} ]]; then
        desktop=$(realpath -m "$UC3842_DESKTOP_BUILD")
    elif [[ $(cached "$root/build" CMAKE_HOME_DIRECTORY) == "$root" &&
        $(cached "$root/build" UC3842_FONT_DIR) == "$fonts" ]]; then
        desktop=$root/build
    else
        desktop=$root/build-web/desktop
        cmake -S "$root" -B "$desktop" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
            -DUC3842_FONT_DIR="$fonts" >/dev/null
    fi
    [[ -f $desktop/CMakeCache.txt ]] || cmake -S "$root" -B "$desktop" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DUC3842_FONT_DIR="$fonts" >/dev/null
    if compgen -G "$desktop/src/app/CMakeFiles/app.dir/*.o" >/dev/null; then
        desktop_first=false
    else
        desktop_first=true
    fi
}
