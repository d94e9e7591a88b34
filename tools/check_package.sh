#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Builds jaderna's Debian packages from debian/ and checks them the way a
# Debian maintainer and a school would: lintian, the desktop entry and the
# metainfo validated, then both packages installed with apt into a fresh
# Debian 12 (bookworm) root, the programs run by an ordinary user (the
# console's start screen on an X server of its own, a batch run writing its
# protocol to the user's state folder), and a purge that must remove every
# file the packages installed.
#
#   sudo tools/check_package.sh [options]
#
#   --debs DIR      check the packages in DIR (jaderna_*.deb, jaderna-data_*.deb
#                   and their .changes) instead of building them
#   --nocheck       build without running the tests (DEB_BUILD_OPTIONS=nocheck)
#   --root DIR      where the Debian 12 root is made (default
#                   /var/tmp/jaderna-bookworm): every check installs into a
#                   fresh copy of DIR.base (debootstrap, made once and kept);
#                   apt's downloads are kept in DIR.apt-cache
#   --fresh         run debootstrap again even if DIR.base exists
#   --out DIR       build folder and results (default <source>/build-package)
#   --display N     X display number inside the root (default: first free from 95)
#   --mirror URL    Debian mirror (default http://deb.debian.org/debian)
#
# The build: the files of the checkout (tracked and new, not ignored) are
# copied to <out>/src and built there with `dpkg-buildpackage -us -uc -b`
# (its build dependencies installed first with apt-get build-dep); the
# packages land in <out>. The checkout itself is not touched.
#
# Needs root (debootstrap, mounts, chroot) and the network (Debian's mirror).
# Takes about 9 minutes on two cores with a warm ccache (measured 513 s: the
# package build with its tests 4 min, apt in the root 2.5 min, debootstrap
# once about 1 min more); a build from a cold ccache adds much more (an hour
# on cores shared with other builds). Not part of ./test.sh. Each check prints PASS, WARN or FAIL; the exit
# status is 1 when any check failed. The results (lintian's report, package
# information, file lists, the programs' output, a screenshot of the start
# screen) go to <out>/check/.
#
# The root keeps running nothing after the script ends: every process it
# started is ended by its id and every mount is undone, also on Ctrl+C.

set -euo pipefail

TOP="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DEBS=""
NOCHECK=0
ROOT="/var/tmp/jaderna-bookworm"
FRESH=0
OUT="$TOP/build-package"
DISP=""
MIRROR="http://deb.debian.org/debian"
USER_NAME="trainee"

while [ $# -gt 0 ]; do
    case "$1" in
        --debs) DEBS="$(realpath "$2")"; shift 2 ;;
        --nocheck) NOCHECK=1; shift ;;
        --root) ROOT="$2"; shift 2 ;;
        --fresh) FRESH=1; shift ;;
        --out) OUT="$2"; shift 2 ;;
        --display) DISP="$2"; shift 2 ;;
        --mirror) MIRROR="$2"; shift 2 ;;
        -h|--help) awk 'NR > 3 && /^#/ { sub(/^# ?/, ""); print; next } NR > 3 { exit }' "${BASH_SOURCE[0]}"
                   exit 0 ;;
        *) echo "check_package.sh: unknown option '$1' (see --help)" >&2; exit 2 ;;
    esac
done

if [ "$(id -u)" -ne 0 ]; then
    echo "check_package.sh: needs root (debootstrap, mounts, chroot); run it with sudo" >&2
    exit 2
fi
case "$ROOT" in
    /|/bin|/boot|/dev|/etc|/home|/lib*|/opt|/proc|/root|/run|/sbin|/srv|/sys|/tmp|/usr|/var|/var/tmp)
        echo "check_package.sh: refusing '$ROOT' as the Debian root" >&2; exit 2 ;;
esac
ROOT="$(realpath -m "$ROOT")"
OUT="$(realpath -m "$OUT")"
CHECK="$OUT/check"
rm -rf "$CHECK"
mkdir -p "$CHECK"

START_TIME=$SECONDS
FAILS=0
declare -a SUMMARY=()

step() { printf '\n==== %s\n' "$*"; }
result() {   # result PASS|WARN|FAIL text
    printf '%-4s  %s\n' "$1" "$2"
    SUMMARY+=("$(printf '%-4s  %s' "$1" "$2")")
    if [ "$1" = FAIL ]; then FAILS=$((FAILS + 1)); fi
}

# ---- processes and mounts of our own, undone on every exit
declare -a STARTED_PIDS=()
declare -a MOUNTS=()
cleanup() {
    local pid child m i
    for pid in "${STARTED_PIDS[@]}"; do
        # the program under strace first: the child strace started
        for child in $(cat "/proc/$pid/task/$pid/children" 2>/dev/null); do
            kill "$child" 2>/dev/null || true
        done
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${STARTED_PIDS[@]}"; do
        for i in $(seq 1 20); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.25
        done
        kill -KILL "$pid" 2>/dev/null || true
    done
    STARTED_PIDS=()
    for ((i = ${#MOUNTS[@]} - 1; i >= 0; i--)); do
        m="${MOUNTS[$i]}"
        umount "$m" 2>/dev/null || umount -l "$m" 2>/dev/null || true
    done
    MOUNTS=()
}
trap cleanup EXIT
trap 'exit 130' INT TERM

mount_in_root() {   # mount_in_root <target below root> <mount arguments...>
    local target="$ROOT$1"; shift
    mkdir -p "$target"
    mount "$@" "$target"
    MOUNTS+=("$target")
}

in_root() { chroot "$ROOT" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 \
                DEBIAN_FRONTEND=noninteractive "$@"; }
as_user() { chroot --userspec="$USER_NAME:$USER_NAME" "$ROOT" env -i HOME="/home/$USER_NAME" \
                USER="$USER_NAME" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@"; }

# ---------------------------------------------------------------- the host
step "Tools on this machine"
need=()
command -v debootstrap >/dev/null || need+=(debootstrap)
command -v dpkg-buildpackage >/dev/null || need+=(dpkg-dev)
command -v dh >/dev/null || need+=(debhelper)
command -v lintian >/dev/null || need+=(lintian)
command -v appstreamcli >/dev/null || need+=(appstream)
command -v desktop-file-validate >/dev/null || need+=(desktop-file-utils)
command -v readelf >/dev/null || need+=(binutils)
command -v git >/dev/null || need+=(git)
if [ ${#need[@]} -gt 0 ]; then
    echo "installing: ${need[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need[@]}"
fi
echo "ok"

# ---------------------------------------------------------------- the packages
if [ -z "$DEBS" ]; then
    SRC="$OUT/src"
    step "Building the packages in $OUT"
    rm -rf "$SRC" "$OUT"/jaderna*_*.deb "$OUT"/jaderna_*.changes "$OUT"/jaderna_*.buildinfo
    mkdir -p "$SRC"
    # The checkout's files as they are now (tracked and new ones, not the
    # ignored build folders).
    (cd "$TOP" && git ls-files -z -c -o --exclude-standard | tar --null -T - -cf -) | tar -xf - -C "$SRC"
    DEBIAN_FRONTEND=noninteractive apt-get build-dep -y -q "$SRC" > "$CHECK/build-dep.log" 2>&1
    opts="parallel=$(nproc)"
    [ "$NOCHECK" -eq 1 ] && opts="$opts nocheck"
    ccache_path=""
    [ -d /usr/lib/ccache ] && ccache_path="/usr/lib/ccache:"
    t0=$SECONDS
    if (cd "$SRC" && PATH="$ccache_path$PATH" DEB_BUILD_OPTIONS="$opts" dpkg-buildpackage -us -uc -b) \
        > "$CHECK/dpkg-buildpackage.log" 2>&1; then
        result PASS "dpkg-buildpackage -us -uc -b ($opts) built the packages in $((SECONDS - t0)) s"
    else
        result FAIL "dpkg-buildpackage failed (see $CHECK/dpkg-buildpackage.log)"
        tail -n 30 "$CHECK/dpkg-buildpackage.log"
        exit 1
    fi
    DEBS="$OUT"
fi
deb_of() { ls -t "$DEBS"/"$1"_*.deb 2>/dev/null | head -n 1; }
DEB_PROG="$(deb_of jaderna)"
DEB_DATA="$(deb_of jaderna-data)"
DEB_DBG="$(deb_of jaderna-dbgsym)"
CHANGES="$(ls -t "$DEBS"/jaderna_*.changes 2>/dev/null | head -n 1)"
for f in "$DEB_PROG" "$DEB_DATA"; do
    [ -f "$f" ] || { echo "check_package.sh: no jaderna_*.deb and jaderna-data_*.deb in $DEBS" >&2; exit 2; }
done
echo "packages: $(basename "$DEB_PROG") $(basename "$DEB_DATA") ${DEB_DBG:+$(basename "$DEB_DBG")}"

step "The packages"
if [ -n "$DEB_DBG" ]; then result PASS "the debug symbols are packaged: $(basename "$DEB_DBG")"
else result FAIL "no jaderna-dbgsym package"; fi
for d in "$DEB_PROG" "$DEB_DATA"; do
    n="$(dpkg-deb -f "$d" Package)"
    dpkg-deb -I "$d" > "$CHECK/$n.info"
    dpkg-deb -c "$d" > "$CHECK/$n.contents"
done
has() {   # has <package> <path below /usr>
    grep -Eq "[[:space:]]\./usr/$2\$" "$CHECK/$1.contents"
}
ID=io.github.jaderna.Jaderna
for f in bin/jaderna bin/jaderna-batch share/applications/$ID.desktop share/metainfo/$ID.metainfo.xml \
         share/icons/hicolor/scalable/apps/$ID.svg share/icons/hicolor/48x48/apps/$ID.png \
         share/man/man1/jaderna.1.gz share/man/man1/jaderna-batch.1.gz share/doc/jaderna/copyright; do
    if has jaderna "$f"; then result PASS "jaderna holds /usr/$f"; else result FAIL "jaderna lacks /usr/$f"; fi
done
n_wav=$(grep -Ec '\./usr/share/jaderna/WAV/.*\.WAV$' "$CHECK/jaderna-data.contents" || true)
n_help=$(grep -Ec '\./usr/share/jaderna/help/.*[^/]$' "$CHECK/jaderna-data.contents" || true)
if [ "$n_wav" -gt 0 ] && [ "$n_help" -gt 0 ]; then
    result PASS "jaderna-data holds $n_wav spoken messages and $n_help help files under /usr/share/jaderna"
else
    result FAIL "jaderna-data lacks the spoken messages ($n_wav) or the help pages ($n_help)"
fi
if grep -q '\./usr/share/jaderna/' "$CHECK/jaderna.contents"; then
    result FAIL "the architecture-dependent package carries data under /usr/share/jaderna"
fi
if grep -Eq '/MASTER\.' "$CHECK/jaderna.contents" "$CHECK/jaderna-data.contents"; then
    result FAIL "a package carries protocol files"
fi

# The programs' hardening, as dpkg-buildflags asked for it.
X="$CHECK/extracted"
rm -rf "$X" && mkdir -p "$X"
dpkg-deb -x "$DEB_PROG" "$X"
for b in jaderna jaderna-batch; do
    f="$X/usr/bin/$b"
    flags=()
    dynamic="$(readelf -d "$f")"; header="$(readelf -h "$f")"
    segments="$(readelf -lW "$f")"; symbols="$(readelf -W --dyn-syms "$f")"
    grep -q 'FLAGS.*BIND_NOW' <<<"$dynamic" && flags+=(bindnow)
    grep -q 'DYN (Position-Independent' <<<"$header" && flags+=(pie)
    grep -q 'GNU_RELRO' <<<"$segments" && flags+=(relro)
    grep -q '__[a-z_]*_chk@' <<<"$symbols" && flags+=(fortify)
    grep -q '__stack_chk_fail@' <<<"$symbols" && flags+=(stackprotector)
    if [ ${#flags[@]} -eq 5 ]; then result PASS "/usr/bin/$b is hardened: ${flags[*]}"
    else result FAIL "/usr/bin/$b has only: ${flags[*]}"; fi
done

step "lintian, appstreamcli, desktop-file-validate"
if [ -n "$CHANGES" ]; then
    lintian --pedantic --info --display-experimental "$CHANGES" > "$CHECK/lintian.txt" 2>&1 || true
    target="$(basename "$CHANGES")"
else
    lintian --pedantic --info --display-experimental "$DEB_PROG" "$DEB_DATA" > "$CHECK/lintian.txt" 2>&1 || true
    target="the two packages"
fi
bad=$(grep -Ec '^[EW]: ' "$CHECK/lintian.txt" || true)
other=$(grep -Ec '^[IPX]: ' "$CHECK/lintian.txt" || true)
if [ "$bad" -eq 0 ]; then
    result PASS "lintian --pedantic on $target: no error, no warning ($other info/pedantic/experimental tags)"
else
    result FAIL "lintian --pedantic on $target: $bad errors and warnings (see $CHECK/lintian.txt)"
    grep -E '^[EW]: ' "$CHECK/lintian.txt" | head -n 20
fi
grep -E '^[IPX]: ' "$CHECK/lintian.txt" || true
if appstreamcli validate --no-net "$X/usr/share/metainfo/$ID.metainfo.xml" > "$CHECK/appstreamcli.txt" 2>&1 &&
   ! grep -Eq '^(E|W):' "$CHECK/appstreamcli.txt"; then
    result PASS "appstreamcli validate: $(grep -E 'Validation' "$CHECK/appstreamcli.txt" | tr -d '\n')"
else
    result FAIL "appstreamcli validate: $(tr '\n' ' ' < "$CHECK/appstreamcli.txt")"
fi
if desktop-file-validate "$X/usr/share/applications/$ID.desktop" > "$CHECK/desktop-file-validate.txt" 2>&1 &&
   [ ! -s "$CHECK/desktop-file-validate.txt" ]; then
    result PASS "desktop-file-validate: nothing to say"
else
    result FAIL "desktop-file-validate: $(tr '\n' ' ' < "$CHECK/desktop-file-validate.txt")"
fi

# ---------------------------------------------------------------- the root
step "Debian 12 root in $ROOT"
# The pristine root from debootstrap is kept in <root>.base and copied anew
# for every check, so that each check installs into a fresh system; the
# packages apt downloads are kept in <root>.apt-cache between checks.
BASE="$ROOT.base"
APT_CACHE="$ROOT.apt-cache"
mounted_below() { findmnt -rn -o TARGET | grep "^$1\(/\|$\)" || true; }
unmount_below() {   # leftovers of an interrupted check, innermost first
    local m
    for m in $(mounted_below "$1" | sort -r); do
        umount "$m" 2>/dev/null || umount -l "$m"
    done
    if [ -n "$(mounted_below "$1")" ]; then
        echo "check_package.sh: something stays mounted below $1; not removing it" >&2
        exit 2
    fi
}
if [ "$FRESH" -eq 1 ] && [ -e "$BASE" ]; then
    unmount_below "$BASE"
    echo "removing the old base root"
    rm -rf --one-file-system "$BASE"
fi
if [ ! -x "$BASE/usr/bin/apt-get" ] || ! grep -q '^12' "$BASE/etc/debian_version" 2>/dev/null; then
    unmount_below "$BASE"
    rm -rf --one-file-system "$BASE"
    t0=$SECONDS
    echo "debootstrap bookworm into $BASE (a minute or two)"
    debootstrap --variant=minbase bookworm "$BASE" "$MIRROR" > "$CHECK/debootstrap.log"
    printf '%s\n' "deb $MIRROR bookworm main" "deb $MIRROR bookworm-updates main" \
        "deb http://security.debian.org/debian-security bookworm-security main" \
        > "$BASE/etc/apt/sources.list"
    echo "debootstrap took $((SECONDS - t0)) s"
else
    echo "base root: Debian $(cat "$BASE/etc/debian_version"), made $(date -r "$BASE/etc/debian_version" +%F)"
fi
if [ -e "$ROOT" ]; then
    unmount_below "$ROOT"
    rm -rf --one-file-system "$ROOT"
fi
cp -a "$BASE" "$ROOT"
cp -L /etc/resolv.conf "$ROOT/etc/resolv.conf"
mkdir -p "$APT_CACHE/partial"
mount_in_root /proc -t proc proc
mount_in_root /sys -t sysfs sysfs
mount_in_root /dev --bind /dev
mount_in_root /dev/pts --bind /dev/pts
mount_in_root /var/cache/apt/archives --bind "$APT_CACHE"
in_root useradd -m -s /bin/bash "$USER_NAME"

step "apt install ./$(basename "$DEB_PROG") ./$(basename "$DEB_DATA")"
cp "$DEB_PROG" "$DEB_DATA" "$ROOT/tmp/"
t0=$SECONDS
in_root apt-get update -q > "$CHECK/apt-update.log"
if in_root apt-get install -y -q "/tmp/$(basename "$DEB_PROG")" "/tmp/$(basename "$DEB_DATA")" \
    > "$CHECK/apt-install.log" 2>&1; then
    result PASS "apt installs both packages into a fresh Debian 12 ($((SECONDS - t0)) s)"
else
    result FAIL "apt cannot install the packages (see $CHECK/apt-install.log)"
    exit 1
fi
tail -n 3 "$CHECK/apt-install.log"
# The tools of the checks, installed before the packages' files are listed
# and before the reference point of "written since".
in_root apt-get install -y -q --no-install-recommends xvfb x11-utils \
    > "$CHECK/apt-tools.log" 2>&1
in_root dpkg -L jaderna jaderna-data | sort -u > "$CHECK/installed-files.txt"
touch "$ROOT/tmp/.since-install"
sleep 1

# ---------------------------------------------------------------- the checks
step "The installed programs"
if [ "$(as_user sh -c 'command -v jaderna')" = /usr/bin/jaderna ]; then
    result PASS "jaderna is on PATH as /usr/bin/jaderna"
else
    result FAIL "jaderna is not on PATH"
fi
missing=$(in_root sh -c 'ldd /usr/bin/jaderna /usr/bin/jaderna-batch \
          /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so 2>&1 | grep "not found" || true')
if [ -z "$missing" ]; then result PASS "every shared library of the programs and of Qt's X11 plugin is there"
else result FAIL "missing libraries: $missing"; fi

set +e
version=$(as_user timeout 20 jaderna --version 2>&1)
status=$?
batch_version=$(as_user timeout 20 jaderna-batch --version 2>&1)
set -e
printf '%s\n' "$version" > "$CHECK/jaderna-version.txt"
state="/home/$USER_NAME/.local/state/jaderna"
if [ "$status" -eq 0 ] && grep -q "^protocol files: $state\$" <<<"$version" &&
   grep -q '^help pages: /usr/share/jaderna/help$' <<<"$version" &&
   grep -q '^spoken messages: /usr/share/jaderna/WAV$' <<<"$version"; then
    result PASS "jaderna --version: $(tr '\n' ' ' <<<"$version")"
else
    result FAIL "jaderna --version (status $status): $(tr '\n' ' ' <<<"$version")"
fi
if [ "$batch_version" = "$version" ]; then result PASS "jaderna-batch --version prints the same"
else result FAIL "jaderna-batch --version prints: $(tr '\n' ' ' <<<"$batch_version")"; fi

# A batch run as the trainee: the protocol goes to the state folder.
if as_user sh -c 'cd && jaderna-batch --seconds 5 > batch.out 2>&1' &&
   grep -q "Start" "$ROOT$state/MASTER.LOG" 2>/dev/null; then
    result PASS "jaderna-batch runs as $USER_NAME and writes its protocol to $state/MASTER.LOG"
else
    result FAIL "jaderna-batch as $USER_NAME: no protocol in $state ($(tail -n 2 "$ROOT/home/$USER_NAME/batch.out" | tr '\n' ' '))"
fi
# And as root, where /usr/bin could be written: still the state folder.
if in_root env HOME=/root sh -c 'cd && jaderna-batch --seconds 2 > /dev/null 2>&1' &&
   [ -f "$ROOT/root/.local/state/jaderna/MASTER.LOG" ]; then
    result PASS "jaderna-batch as root writes its protocol to /root/.local/state/jaderna"
else
    result FAIL "jaderna-batch as root wrote no protocol to /root/.local/state/jaderna"
fi
# A home folder that does not exist is not created; one warning.
for who in "$USER_NAME" root; do
    set +e
    if [ "$who" = root ]; then
        out=$(in_root env HOME=/nonexistent jaderna-batch --seconds 2 2>&1 >/dev/null)
    else
        out=$(chroot --userspec="$USER_NAME:$USER_NAME" "$ROOT" env -i HOME=/nonexistent \
              PATH=/usr/bin:/bin LANG=C.UTF-8 jaderna-batch --seconds 2 2>&1 >/dev/null)
    fi
    status=$?
    set -e
    if [ "$status" -eq 0 ] && [ ! -e "$ROOT/nonexistent" ] && [ "$(grep -c warning <<<"$out")" -eq 1 ]; then
        result PASS "HOME=/nonexistent ($who): nothing created, one warning: $out"
    else
        result FAIL "HOME=/nonexistent ($who): status $status, /nonexistent $( [ -e "$ROOT/nonexistent" ] && echo created || echo absent): $out"
    fi
done

step "Starting jaderna on an X server in the root"
if [ -z "$DISP" ]; then
    for n in $(seq 95 140); do
        if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "$ROOT/tmp/.X$n-lock" ] && \
           ! grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix 2>/dev/null; then
            DISP=$n; break
        fi
    done
fi
rm -rf "$ROOT/tmp/xvfb-fb" && mkdir -p "$ROOT/tmp/xvfb-fb"
chroot "$ROOT" env -i PATH=/usr/bin:/bin Xvfb ":$DISP" -screen 0 1024x768x24 -nolisten tcp \
    -fbdir /tmp/xvfb-fb > "$CHECK/xvfb.log" 2>&1 &
STARTED_PIDS+=($!)
for i in $(seq 1 40); do
    [ -S "$ROOT/tmp/.X11-unix/X$DISP" ] && break
    sleep 0.25
done
[ -S "$ROOT/tmp/.X11-unix/X$DISP" ] || { result FAIL "Xvfb :$DISP did not start (see $CHECK/xvfb.log)"; exit 1; }

# The program as the trainee starts it from the menu.
rm -f "$ROOT$state/MASTER.LOG"
chroot --userspec="$USER_NAME:$USER_NAME" "$ROOT" env -i HOME="/home/$USER_NAME" USER="$USER_NAME" \
    PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY=":$DISP" jaderna > "$CHECK/jaderna.out" 2>&1 &
JADERNA_PID=$!
STARTED_PIDS+=($JADERNA_PID)
window=""
for i in $(seq 1 60); do
    window=$(as_user env DISPLAY=":$DISP" xwininfo -root -tree 2>/dev/null | grep '("jaderna"' | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$JADERNA_PID" 2>/dev/null || break
    sleep 0.5
done
sleep 4   # let it paint (the splash closes 3 s after the windows exist)
if [ -n "$window" ] && kill -0 "$JADERNA_PID" 2>/dev/null; then
    result PASS "jaderna runs and shows its window:$(sed 's/^ *//' <<<"$window" | cut -c1-80)"
else
    result FAIL "jaderna showed no window (see $CHECK/jaderna.out)"
fi
cp "$ROOT/tmp/xvfb-fb/Xvfb_screen0" "$CHECK/start-screen.xwd"
if command -v convert >/dev/null && convert "xwd:$CHECK/start-screen.xwd" "$CHECK/start-screen.png" 2>/dev/null; then
    rm -f "$CHECK/start-screen.xwd"
    echo "screenshot: $CHECK/start-screen.png"
else
    echo "screenshot: $CHECK/start-screen.xwd (XWD; ImageMagick's convert turns it into PNG)"
fi
if [ -f "$ROOT$state/MASTER.LOG" ]; then result PASS "the console's protocol is in $state"
else result FAIL "the console wrote no MASTER.LOG to $state"; fi
cleanup
# Mounted again for apt's purge.
mount_in_root /proc -t proc proc
mount_in_root /dev --bind /dev
mount_in_root /dev/pts --bind /dev/pts

# Nothing written below /usr, /etc, /opt or /var by the programs (apt's and
# Xvfb's own folders aside: Xvfb compiles its keymaps into /var/lib/xkb).
written=$(cd "$ROOT" && find usr etc opt var -xdev -newer tmp/.since-install \
          ! -path 'var/cache/*' ! -path 'var/lib/apt/*' ! -path 'var/log/*' \
          ! -path 'var/lib/xkb' ! -path 'var/lib/xkb/*' -print 2>/dev/null || true)
if [ -z "$written" ]; then result PASS "the programs wrote nothing under /usr, /etc, /opt or /var"
else result FAIL "written by the programs: $(tr '\n' ' ' <<<"$written")"; fi

step "apt purge"
if in_root apt-get purge -y -q jaderna jaderna-data > "$CHECK/apt-purge.log" 2>&1; then
    left=""
    while IFS= read -r f; do
        case "$f" in ""|/.) continue ;; esac
        if [ -e "$ROOT$f" ] && ! in_root dpkg -S "$f" > /dev/null 2>&1; then
            left="$left $f"
        fi
    done < "$CHECK/installed-files.txt"
    strays=$(cd "$ROOT" && find usr/bin usr/share/jaderna -maxdepth 1 -name 'MASTER.*' 2>/dev/null || true)
    if [ -z "$left$strays" ] && [ ! -e "$ROOT/usr/share/jaderna" ]; then
        result PASS "purging removes all $(wc -l < "$CHECK/installed-files.txt") files and folders the packages installed"
    else
        result FAIL "left after purging:$left $strays"
    fi
else
    result FAIL "apt-get purge failed (see $CHECK/apt-purge.log)"
fi
cleanup

# ---------------------------------------------------------------- summary
step "Summary ($((SECONDS - START_TIME)) s)"
for d in "$DEB_PROG" "$DEB_DATA" ${DEB_DBG:+"$DEB_DBG"}; do
    printf '%-40s %9d bytes, installed %6s KiB\n' "$(basename "$d")" "$(stat -c %s "$d")" \
        "$(dpkg-deb -f "$d" Installed-Size)"
done
echo "depends:        $(dpkg-deb -f "$DEB_PROG" Depends)"
echo "recommends:     $(dpkg-deb -f "$DEB_PROG" Recommends)"
echo "results:        $CHECK"
printf '%s\n' "${SUMMARY[@]}"
if [ "$FAILS" -gt 0 ]; then
    echo "$FAILS check(s) failed"
    exit 1
fi
echo "all checks passed"
