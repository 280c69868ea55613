# Sourced by scripts/check-package, scripts/check-fresh-debian and scripts/check-arm64, as root: a
# throw-away minimal Debian $suite made with debootstrap from the Debian mirror that this
# machine's apt sources name.
#
# debian_base makes the minimal system (debootstrap --variant=minbase) once and keeps it in
# $UC3842_CHECK_CACHE (/var/cache/uc3842-check-package by default), where the package indexes and
# the packages downloaded are kept too; checks started at once wait for the one that makes it.
# debian_system <folder> [architecture] puts a throw-away copy of it in <folder>/system, with
# /proc, /sys, /dev, /dev/pts, a /dev/shm of its own, and apt reading the same Debian archives as
# this machine, for the named foreign architecture too (multiarch) if there is one; in_system runs
# a command there; release_system ends what still runs there and unmounts what these mounted (the
# caller's EXIT trap runs it before removing the folder).

suite=bookworm
check_cache=${UC3842_CHECK_CACHE:-/var/cache/uc3842-check-package}
mounts=()

# The Debian archives of this machine's apt sources, as lines "<uri> <suite>", both the one-line
# format (sources.list, *.list) and the deb822 one (*.sources).
apt_sources() {
    local file
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        awk '$1 == "deb" { i = 2; if ($2 ~ /^\[/) { while ($i !~ /\]$/) i++; i++ } print $i, $(i + 1) }' "$file"
    done
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        awk 'function flush() { if (deb && enabled) for (u in uris) for (s in suites) print uris[u], suites[s]
                                deb = 0; enabled = 1; delete uris; delete suites }
             BEGIN { enabled = 1 }
             /^[ \t]*$/ { flush(); next }
             /^#/ { next }
             tolower($1) == "types:" { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
             tolower($1) == "uris:" { for (i = 2; i <= NF; i++) uris[i] = $i }
             tolower($1) == "suites:" { for (i = 2; i <= NF; i++) suites[i] = $i }
             tolower($1) == "enabled:" { enabled = tolower($2) != "no" }
             END { flush() }' "$file"
    done
}

# Sets sources (the lines of apt_sources for $suite, its updates and its security archive), mirror
# (the archive of $suite itself) and base (the cached minimal system, made here the first time).
debian_base() {
    sources=$(apt_sources | awk -v s="$suite" '$2 == s || $2 == s "-updates" || $2 == s "-security"' | sort -u)
    mirror=$(awk -v s="$suite" '$2 == s { print $1; exit }' <<<"$sources")
    [[ -n $mirror ]] || { echo "$(basename "$0"): no $suite archive in this machine's apt sources" >&2; return 1; }
    base=$check_cache/$suite-amd64-minbase
    mkdir -p "$check_cache/archives/partial" "$check_cache/lists/partial"
    if [[ -e $base/.complete ]]; then
        echo "== the minimal Debian $suite of $base"
        return
    fi
    # One check makes it; another one started meanwhile waits for it and then takes it as made.
    local lock
    exec {lock}>"$check_cache/debootstrap.lock"
    if ! flock -n "$lock"; then
        echo "== waiting for another check's debootstrap of $base"
        flock "$lock"
    fi
    if [[ ! -e $base/.complete ]]; then
        echo "== debootstrap: a minimal Debian $suite in $base (once; later runs reuse it)"
        rm -rf "$base"
        local include=()
        [[ $mirror == https:* ]] && include=(--include=ca-certificates)
        debootstrap --variant=minbase --arch=amd64 "${include[@]}" "$suite" "$base" "$mirror" \
            >"$check_cache/debootstrap.log" 2>&1 ||
            { tail -20 "$check_cache/debootstrap.log" >&2; exec {lock}>&-; return 1; }
        touch "$base/.complete"
    fi
    exec {lock}>&-
}

bind() { # bind <host path> <path inside>
    mkdir -p "$system$2"
    mount --bind "$1" "$system$2"
    mounts+=("$system$2")
}

# debian_system <folder> [architecture]: sets system to <folder>/system, a throw-away copy of
# $base: an overlay over it where the kernel allows, a copy elsewhere. With a foreign
# architecture, apt reads the archives for it too, into package indexes kept apart, and dpkg
# takes it.
debian_system() {
    local work=$1 foreign=${2:-} lists=lists archives=
    system=$work/system
    mkdir -p "$system" "$work/upper" "$work/overlay-work"
    if mount -t overlay overlay -o "lowerdir=$base,upperdir=$work/upper,workdir=$work/overlay-work" \
        "$system" 2>/dev/null; then
        mounts+=("$system")
    else
        cp -a "$base/." "$system/"
    fi
    mount -t proc proc "$system/proc"
    mounts+=("$system/proc")
    mount -t sysfs sysfs "$system/sys"
    mounts+=("$system/sys")
    bind /dev /dev
    bind /dev/pts /dev/pts
    # a shared memory of its own (chromium's)
    mount -t tmpfs -o mode=1777,nosuid,nodev shm "$system/dev/shm"
    mounts+=("$system/dev/shm")
    if [[ -n $foreign ]]; then
        lists=lists-$foreign
        archives="[arch=amd64,$foreign] "
        mkdir -p "$check_cache/$lists/partial"
    fi
    bind "$check_cache/archives" /var/cache/apt/archives
    bind "$check_cache/$lists" /var/lib/apt/lists
    rm -f "$system/etc/apt/apt.conf.d/docker-clean"
    if [[ -e /etc/resolv.conf ]]; then cp -L /etc/resolv.conf "$system/etc/resolv.conf"; fi
    # The same Debian archives as this machine, with its date checks.
    awk -v a="$archives" '{ print "deb", a $1, $2, "main" }' <<<"$sources" >"$system/etc/apt/sources.list"
    [[ -z $foreign ]] || chroot "$system" dpkg --add-architecture "$foreign"
    apt-config dump | grep -E '^Acquire::Check-(Valid-Until|Date) ' >"$system/etc/apt/apt.conf.d/99check" || true
    # A system thrown away after the check needs no syncing of every file that dpkg writes.
    echo force-unsafe-io >"$system/etc/dpkg/dpkg.cfg.d/check-unsafe-io"
}

# in_system <command...>: runs the command in the system as root, in a clean environment with the
# variables of the array system_env ("NAME=value" items) added.
system_env=()
in_system() {
    chroot "$system" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "${system_env[@]}" "$@"
}

# Ends what still runs inside (by each process's root), then unmounts.
release_system() {
    local i proc
    if [[ -n ${system:-} ]]; then
        for proc in /proc/[0-9]*; do
            [[ $(readlink "$proc/root" 2>/dev/null) != "$system" ]] || kill -9 "${proc#/proc/}" 2>/dev/null || true
        done
    fi
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount -l "${mounts[i]}" 2>/dev/null || true; done
    mounts=()
}
