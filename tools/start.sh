#!/usr/bin/env bash
# Installs what is missing, builds the programs, makes a sign folder from data/ when there is none yet and
# starts the main program in it. The folder is $KX_SIGN, or ~/kestora-sign.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
PROGRAMS=(kestorax kestora relmos dornax drux)
kx_install
# Only the programs: the test suites are built by the test command.
kx_build "${PROGRAMS[@]}"
SIGN=${KX_SIGN:-$HOME/kestora-sign}
if [ ! -d "$SIGN" ]; then
    mkdir -p "$SIGN"
    cp -r "$ROOT"/data/. "$SIGN"/
fi
for prog in "${PROGRAMS[@]}"; do
    [ -x "$BUILD/bin/$prog" ] && ln -sf "$BUILD/bin/$prog" "$SIGN/$prog"
done
cd "$SIGN"
if [ -x "$BUILD/bin/kestorax" ]; then
    exec "$BUILD/bin/kestorax"
fi
exec "$BUILD/bin/drux"
