#!/usr/bin/env bash
# The suite under AddressSanitizer and UndefinedBehaviorSanitizer, built with clang into
# build-asan: every test with leak detection on, any report failing the run (also one from a
# program a test starts); then every fuzz harness for a bounded time, in parallel, failing on a
# crash, a hang or a leak.
#
#   bash tools/sanitize.sh                        build, run every test, fuzz each harness 20 s
#   bash tools/sanitize.sh tests                  build and run every test
#   bash tools/sanitize.sh fuzz [NAME] [SECONDS]  build and fuzz one harness (rtf, play_file, ...)
#                                                 or all, for SECONDS each (20 by default)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ASAN_BUILD=${KX_ASAN_BUILD:-$ROOT/build-asan}
JOBS=${KX_JOBS:-$(nproc)}
WHAT=${1:-all}
ONLY=${2:-}
SECONDS_EACH=${3:-${KX_FUZZ_SECONDS:-20}}
[ "$ONLY" = all ] && ONLY=""

SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
for s in llvm-symbolizer llvm-symbolizer-14; do
    if command -v "$s" >/dev/null; then
        export ASAN_SYMBOLIZER_PATH; ASAN_SYMBOLIZER_PATH=$(command -v "$s")
        break
    fi
done

build() {
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$ROOT" -B "$ASAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}" -DKX_FUZZ=ON \
        "-DCMAKE_CXX_FLAGS=$SANITIZE" "-DCMAKE_EXE_LINKER_FLAGS=$SANITIZE" >/dev/null
    cmake --build "$ASAN_BUILD" -j"$JOBS"
}

run_tests() {
    # Reports go to files, so that one from a program a test starts is seen even when the test
    # only looks at the program's exit code or output.
    local logs="$ASAN_BUILD/sanitizer-reports"
    rm -rf "$logs" && mkdir -p "$logs"
    local status=0
    (
        cd "$ASAN_BUILD"
        export QT_QPA_PLATFORM=offscreen
        export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:log_path=$logs/asan"
        export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$logs/ubsan"
        ctest --output-on-failure -j"$JOBS"
    ) || status=1
    if compgen -G "$logs/*" >/dev/null; then
        echo "sanitizer reports:" >&2
        for f in "$logs"/*; do
            echo "--- $f" >&2
            cat "$f" >&2
        done
        status=1
    fi
    return $status
}

run_fuzzers() {
    local out="$ASAN_BUILD/fuzz"
    local pids=() names=()
    mkdir -p "$out/artifacts"
    shopt -s nullglob
    for bin in "$ASAN_BUILD"/bin/fuzz_*; do
        local name=${bin##*/fuzz_}
        [ -z "$ONLY" ] || [ "$ONLY" = "$name" ] || continue
        # New inputs go into the build folder's corpus; the seeds in the tree stay as they are.
        mkdir -p "$out/corpus/$name"
        (
            export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
            export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
            # The outer bound catches a harness that hangs before libFuzzer's own timer runs.
            timeout --kill-after=10 $((SECONDS_EACH + 120)) "$bin" \
                -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=2048 \
                -artifact_prefix="$out/artifacts/$name-" -print_final_stats=1 \
                "$out/corpus/$name" "$ROOT/tests/fuzz/corpus/$name"
        ) >"$out/$name.log" 2>&1 &
        pids+=($!)
        names+=("$name")
    done
    if [ ${#pids[@]} -eq 0 ]; then
        echo "no fuzz harness ${ONLY:+named $ONLY }in $ASAN_BUILD/bin" >&2
        return 1
    fi
    local status=0
    for i in "${!pids[@]}"; do
        local name=${names[$i]}
        if wait "${pids[$i]}"; then
            echo "fuzz $name: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$out/$name.log" | tail -1)"
        else
            echo "fuzz $name FAILED (log $out/$name.log):" >&2
            tail -n 60 "$out/$name.log" >&2
            status=1
        fi
    done
    return $status
}

kx_install
build
case "$WHAT" in
all)
    status=0
    run_tests || status=1
    run_fuzzers || status=1
    exit $status
    ;;
tests) run_tests ;;
fuzz) run_fuzzers ;;
*)
    echo "usage: $0 [all | tests | fuzz [NAME] [SECONDS]]" >&2
    exit 2
    ;;
esac
