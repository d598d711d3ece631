# Ruffle, the Flash Player emulator the Flash window plays movies with, from npm, pinned, into
# a folder of the build (never committed). Source this file and call kx_ruffle, or run it.
KX_RUFFLE_VERSION=0.6.0

kx_ruffle() {
    local root build dir
    root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
    build=${KX_BUILD:-$root/build}
    dir=$build/ruffle
    if [ -f "$dir/node_modules/@ruffle-rs/ruffle/ruffle.js" ] &&
        grep -q "\"version\":\"$KX_RUFFLE_VERSION\"" "$dir/node_modules/@ruffle-rs/ruffle/package.json"; then
        return 0
    fi
    command -v npm >/dev/null || { echo "npm is needed to install Ruffle" >&2; return 1; }
    mkdir -p "$dir"
    npm install --prefix "$dir" --no-audit --no-fund "@ruffle-rs/ruffle@$KX_RUFFLE_VERSION"
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    set -euo pipefail
    kx_ruffle
fi
