# Shared by the set-up scripts: install what is missing, configure and build.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${KX_BUILD:-$ROOT/build}

kx_install() {
    local missing=()
    while read -r pkg; do
        [ -n "$pkg" ] || continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
    done < "$ROOT/tools/packages.txt"
    if [ ${#missing[@]} -gt 0 ]; then
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo=sudo
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    # The Flash window's movie player, from npm into the build folder. Without it the window
    # says so when it loads a movie, and the tests of the real player are skipped.
    source "$ROOT/tools/ruffle.sh"
    KX_BUILD=$BUILD kx_ruffle || echo "Ruffle could not be installed: the Flash window will not play movies" >&2
}

# kx_build [TARGET...]: configures and builds the named targets, or everything without any.
kx_build() {
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    if [ $# -gt 0 ]; then
        cmake --build "$BUILD" -j"$(nproc)" --target "$@"
    else
        cmake --build "$BUILD" -j"$(nproc)"
    fi
}
