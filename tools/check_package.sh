#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The jaderna developers
# Builds jaderna's Debian package and checks it the way a school would use
# it: installed with apt into a fresh Debian 12 (bookworm) root, started by an
# ordinary user from PATH, on an X server of its own.
#
#   sudo tools/check_package.sh [options]
#
#   --deb FILE      check this package instead of building one
#   --root DIR      where the Debian 12 root is made (default
#                   /var/tmp/jaderna-bookworm): every check installs into a
#                   fresh copy of DIR.base (debootstrap, made once and kept);
#                   apt's downloads are kept in DIR.apt-cache
#   --fresh         run debootstrap again even if DIR.base exists
#   --out DIR       build folder and results (default <source>/build-package)
#   --display N     X display number inside the root (default: first free from 95)
#   --mirror URL    Debian mirror (default http://deb.debian.org/debian)
#
# Needs root (debootstrap, mounts, chroot) and the network (Debian's mirror).
# Takes about 3 minutes on two cores with a warm ccache (measured: 162 s
# including debootstrap): build and cpack about 1 min, debootstrap under
# 1 min (only the first time), apt inside the root about 1 min, the checks
# under a minute. A build from a cold ccache adds several minutes. Not part
# of ./test.sh.
#
# Each check prints PASS, WARN or FAIL; the exit status is 1 when any check
# failed. The results (package information, file list, the program's output,
# a screenshot of the start screen) go to <out>/check/.
#
# The root keeps running nothing after the script ends: every process it
# started is ended by its id and every mount is undone, also on Ctrl+C.

set -euo pipefail

TOP="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
DEB=""
ROOT="/var/tmp/jaderna-bookworm"
FRESH=0
OUT="$TOP/build-package"
DISP=""
MIRROR="http://deb.debian.org/debian"
USER_NAME="trainee"

while [ $# -gt 0 ]; do
    case "$1" in
        --deb) DEB="$(realpath "$2")"; shift 2 ;;
        --root) ROOT="$2"; shift 2 ;;
        --fresh) FRESH=1; shift ;;
        --out) OUT="$2"; shift 2 ;;
        --display) DISP="$2"; shift 2 ;;
        --mirror) MIRROR="$2"; shift 2 ;;
        -h|--help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "${BASH_SOURCE[0]}"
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
command -v dpkg-shlibdeps >/dev/null || need+=(dpkg-dev)
if [ -z "$DEB" ]; then
    command -v cmake >/dev/null || need+=(cmake)
    command -v rsvg-convert >/dev/null || need+=(librsvg2-bin)
fi
if [ ${#need[@]} -gt 0 ]; then
    echo "installing: ${need[*]}"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${need[@]}"
fi
echo "ok"

# ---------------------------------------------------------------- the package
if [ -z "$DEB" ]; then
    step "Building the package in $OUT"
    launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$TOP" -B "$OUT" -DCMAKE_BUILD_TYPE=Release -DJADERNA_TESTS=OFF -DJADERNA_BENCH=OFF \
          "${launcher[@]}" > "$CHECK/cmake-configure.log"
    cmake --build "$OUT" -j"$(nproc)" > "$CHECK/cmake-build.log"
    rm -f "$OUT"/jaderna_*.deb
    (cd "$OUT" && cpack -G DEB > "$CHECK/cpack.log")
    DEB="$(ls -t "$OUT"/jaderna_*.deb | head -n 1)"
fi
[ -f "$DEB" ] || { echo "check_package.sh: no package '$DEB'" >&2; exit 2; }
echo "package: $DEB"

step "The package"
dpkg-deb -I "$DEB" | tee "$CHECK/dpkg-info.txt"
dpkg-deb -c "$DEB" > "$CHECK/contents.txt"
SIZE_BYTES=$(stat -c %s "$DEB")
INSTALLED_KB=$(dpkg-deb -f "$DEB" Installed-Size)
has() { grep -Eq "[[:space:]]\./usr/$1\$" "$CHECK/contents.txt"; }
for f in bin/jaderna bin/jaderna-batch share/applications/jaderna.desktop \
         share/icons/hicolor/scalable/apps/jaderna.svg \
         share/doc/jaderna/README.md share/doc/jaderna/copyright; do
    if has "$f"; then result PASS "package holds /usr/$f"; else result FAIL "package lacks /usr/$f"; fi
done
n_png=$(grep -Ec '\./usr/share/icons/hicolor/[0-9]+x[0-9]+/apps/jaderna\.png$' "$CHECK/contents.txt" || true)
if [ "$n_png" -gt 0 ]; then result PASS "package holds the icon as PNG in $n_png sizes"
else result WARN "no PNG icons (rsvg-convert was missing at build time); the SVG serves"; fi
n_wav=$(grep -Eic '\./usr/share/jaderna/WAV/.*\.wav$' "$CHECK/contents.txt" || true)
if [ "$n_wav" -gt 0 ]; then result PASS "package holds $n_wav sound files in /usr/share/jaderna/WAV"
else result FAIL "package holds no sound files in /usr/share/jaderna/WAV"; fi
n_help=$(grep -Ec '\./usr/share/jaderna/help/.*[^/]$' "$CHECK/contents.txt" || true)
if [ "$n_help" -gt 0 ]; then result PASS "package holds $n_help help files in /usr/share/jaderna/help"
else result FAIL "package holds no help files in /usr/share/jaderna/help"; fi
if grep -Eq '\./usr/bin/MASTER\.|\./usr/share/jaderna/MASTER\.' "$CHECK/contents.txt"; then
    result FAIL "package carries protocol files"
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

step "apt install ./$(basename "$DEB")"
cp "$DEB" "$ROOT/tmp/"
t0=$SECONDS
in_root apt-get update -q > "$CHECK/apt-update.log"
if in_root apt-get install -y -q "/tmp/$(basename "$DEB")" > "$CHECK/apt-install.log" 2>&1; then
    result PASS "apt installs the package into a fresh Debian 12 ($((SECONDS - t0)) s)"
else
    result FAIL "apt cannot install the package (see $CHECK/apt-install.log)"
    exit 1
fi
tail -n 3 "$CHECK/apt-install.log"

# ---------------------------------------------------------------- the checks
step "The installed program"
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
version=$(as_user env QT_QPA_PLATFORM=offscreen timeout 20 jaderna --version 2>&1)
status=$?
set -e
if [ "$status" -eq 0 ] && grep -qi jaderna <<<"$version"; then
    result PASS "jaderna --version: $(head -n 1 <<<"$version")"
elif [ "$status" -eq 124 ]; then
    result FAIL "jaderna --version did not return within 20 s (the program does not know the option)"
else
    result FAIL "jaderna --version printed no version (status $status): $(head -n 2 <<<"$version" | tr '\n' ' ')"
fi
printf '%s\n' "$version" > "$CHECK/jaderna-version.txt"
if grep -q /usr/share/jaderna <<<"$version"; then
    result PASS "jaderna --version names its data folders: $(grep /usr/share/jaderna <<<"$version" | tr '\n' ' ')"
fi

if as_user sh -c 'cd && jaderna-batch --seconds 5 > batch.out 2>&1'; then
    result PASS "jaderna-batch runs 5 simulated seconds as an ordinary user"
else
    result FAIL "jaderna-batch --seconds 5 failed: $(tail -n 2 "$ROOT/home/$USER_NAME/batch.out" | tr '\n' ' ')"
fi

step "Desktop integration"
in_root apt-get install -y -q --no-install-recommends desktop-file-utils xvfb x11-utils strace \
    > "$CHECK/apt-tools.log" 2>&1
if in_root desktop-file-validate /usr/share/applications/jaderna.desktop > "$CHECK/desktop-file-validate.txt" 2>&1; then
    result PASS "the desktop entry validates$(grep -c hint "$CHECK/desktop-file-validate.txt" | sed 's/^0$//; s/^\(.\+\)$/ (\1 hints)/')"
else
    result FAIL "desktop-file-validate: $(head -n 3 "$CHECK/desktop-file-validate.txt" | tr '\n' ' ')"
fi
for f in /usr/share/icons/hicolor/scalable/apps/jaderna.svg /usr/share/icons/hicolor/48x48/apps/jaderna.png; do
    if [ -s "$ROOT$f" ]; then result PASS "icon in place: $f"
    else result WARN "no icon at $f"; fi
done
for d in /usr/share/jaderna/WAV /usr/share/jaderna/help; do
    if [ -d "$ROOT$d" ] && [ -n "$(ls -A "$ROOT$d")" ]; then result PASS "data folder in place: $d"
    else result FAIL "no data folder $d"; fi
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

# The program as the trainee starts it from the menu, its file accesses
# traced (where it looks for its data and writes its protocol).
rm -f "$ROOT/tmp/jaderna.strace"
chroot --userspec="$USER_NAME:$USER_NAME" "$ROOT" env -i HOME="/home/$USER_NAME" USER="$USER_NAME" \
    PATH=/usr/bin:/bin LANG=C.UTF-8 DISPLAY=":$DISP" \
    strace -f -e trace=%file -o /tmp/jaderna.strace jaderna > "$CHECK/jaderna.out" 2>&1 &
JADERNA_PID=$!
STARTED_PIDS+=($JADERNA_PID)
window=""
for i in $(seq 1 60); do
    window=$(as_user env DISPLAY=":$DISP" xwininfo -root -tree 2>/dev/null | grep '("jaderna"' | head -n 1 || true)
    [ -n "$window" ] && break
    kill -0 "$JADERNA_PID" 2>/dev/null || break
    sleep 0.5
done
sleep 2   # let it paint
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

# The protocol: an ordinary user cannot write beside the program, so the
# files go to the user's state folder.
sleep 1
logs=$(cd "$ROOT" && find home usr tmp var root -xdev -name 'MASTER.LOG' 2>/dev/null | sed 's|^|/|' || true)
if grep -q "^/home/$USER_NAME/" <<<"$logs"; then
    result PASS "protocol written to $(grep "^/home/$USER_NAME/" <<<"$logs" | head -n 1)"
elif [ -n "$logs" ]; then
    result FAIL "protocol written outside the user's folder: $logs"
else
    result FAIL "no protocol file MASTER.LOG anywhere (beside the program is not writable for $USER_NAME)"
fi

# Where it looked for its side files.
if [ -f "$ROOT/tmp/jaderna.strace" ]; then
    cp "$ROOT/tmp/jaderna.strace" "$CHECK/jaderna.strace"
    for d in WAV help; do
        if grep -q "\"/usr/share/jaderna/$d" "$CHECK/jaderna.strace"; then
            result PASS "the program looks for its $d in /usr/share/jaderna/$d"
        else
            result WARN "no look into /usr/share/jaderna/$d during start-up (it may look only when it needs them)"
        fi
    done
fi

cleanup

# ---------------------------------------------------------------- summary
step "Summary ($((SECONDS - START_TIME)) s)"
echo "package:        $DEB"
echo "size:           $SIZE_BYTES bytes (installed $INSTALLED_KB KiB)"
echo "depends:        $(dpkg-deb -f "$DEB" Depends)"
echo "recommends:     $(dpkg-deb -f "$DEB" Recommends)"
echo "results:        $CHECK"
printf '%s\n' "${SUMMARY[@]}"
if [ "$FAILS" -gt 0 ]; then
    echo "$FAILS check(s) failed"
    exit 1
fi
echo "all checks passed"
