#!/bin/sh
# File > Open of a 1,000,000-record data file up to the chart drawn (offscreen), and the peak memory,
# side by side with kst2 drawing the same file's columns when kst2 is installed.
# Usage: bench/viewer/run_bench.sh [BUILD_DIR]   (default: build-viewer; configured here as Release)
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build-viewer}
records=1000000
runs=5

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKQ_BUILD_BENCH=ON >/dev/null
cmake --build "$build" --target bench_viewer_open >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
python3 "$here/make_kqd.py" "$work/bench.KQD" "$records"
python3 "$here/make_kqd.py" "$work/one.KQD" 1
export QT_QPA_PLATFORM=offscreen

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# One run of a command: "<wall seconds> <peak resident kB>" appended to $1.
timed() {
    out=$1
    shift
    /usr/bin/time -f "%e %M" -o "$work/time" "$@" >"$work/stdout" 2>"$work/stderr"
    cat "$work/time" >>"$out"
}

: >"$work/viewer"
: >"$work/inside"
i=0
while [ $i -lt $runs ]; do
    timed "$work/viewer" "$build/bin/bench_viewer_open" "$work/bench.KQD"
    awk '/^open_to_drawn_s/ { print $2 }' "$work/stdout" >>"$work/inside"
    i=$((i + 1))
done
: >"$work/baseline"
timed "$work/baseline" "$build/bin/bench_viewer_open" "$work/one.KQD"

inside=$(median <"$work/inside")
process=$(cut -d' ' -f1 "$work/viewer" | median)
peak=$(cut -d' ' -f2 "$work/viewer" | median)
base=$(cut -d' ' -f2 "$work/baseline")

echo "records: $records ($(wc -c <"$work/bench.KQD") bytes), median of $runs runs"
echo "KQ_Plovix  File > Open to chart drawn: ${inside} s   whole process: ${process} s"
echo "KQ_Plovix  peak memory: $((peak / 1024)) MiB = $((peak * 1024 / records)) bytes/record" \
     "(above the $((base / 1024)) MiB of an empty file: $(((peak - base) * 1024 / records)) bytes/record)"

if command -v kst2 >/dev/null 2>&1; then
    : >"$work/kst"
    i=0
    while [ $i -lt $runs ]; do
        timed "$work/kst" kst2 "$work/bench.KQD" -x 1 -y 3 -y 4 -y 5 --png "$work/kst.png"
        i=$((i + 1))
    done
    echo "kst2       load and draw to PNG, whole process: $(cut -d' ' -f1 "$work/kst" | median) s"
    echo "kst2       peak memory: $(($(cut -d' ' -f2 "$work/kst" | median) / 1024)) MiB"
else
    echo "kst2 is not installed: its side is skipped (Debian package kst)"
fi
