#!/bin/sh
# The monitor's CPU share and peak memory while it polls 50 answering meters of 99 in use, with the
# trend running and every answering meter recorded each second. Builds nothing: it takes the bin
# folder of a build that has the targets metersim and bench_monitor_cpu (configure with
# -DKQ_BUILD_BENCH=ON; a Release build gives the figures that matter).
# Usage: bench/monitor/run_cpu_bench.sh [-a] [-p PROTOCOL] [-t SECONDS] [BIN_DIR]
#   -a        accessibility on, and every cell of the window's tables read by a screen reader's review
#             once the Communication Data View is full; the measured run starts after the review
#   PROTOCOL  "PC-LINK SUM" (default), "PC-LINK STD", "MODBUS RTU" or "MODBUS ASCII"
#   SECONDS   length of the measured run, after the connection pass (default 60)
#   BIN_DIR   default: build-rel/bin below the repository
set -eu

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
protocol="PC-LINK SUM"
seconds=60
reader=
while getopts ap:t: option; do
    case $option in
    a) reader=--screen-reader ;;
    p) protocol=$OPTARG ;;
    t) seconds=$OPTARG ;;
    *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
bin=${1:-$root/build-rel/bin}
for program in metersim bench_monitor_cpu; do
    if [ ! -x "$bin/$program" ]; then
        echo "run_cpu_bench: $bin/$program is missing (build with -DKQ_BUILD_BENCH=ON)" >&2
        exit 2
    fi
done

work=$(mktemp -d)
sim=
kq=
cleanup() {
    [ -n "$kq" ] && kill "$kq" 2>/dev/null || true
    [ -n "$sim" ] && kill "$sim" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Stations 1..99 on the line, 51..99 silent.
faults=
station=51
while [ $station -le 99 ]; do
    faults="$faults --fault $station=silent"
    station=$((station + 1))
done
# shellcheck disable=SC2086 # the fault options are words on purpose
"$bin/metersim" --protocol "$protocol" --stations 1-99 $faults --advance --link "$work/ttyKQ" \
    >"$work/metersim.log" 2>&1 &
sim=$!
i=0
while [ ! -e "$work/ttyKQ" ]; do
    i=$((i + 1))
    if [ $i -gt 50 ] || ! kill -0 "$sim" 2>/dev/null; then
        cat "$work/metersim.log" >&2
        echo "run_cpu_bench: the simulator did not start" >&2
        exit 1
    fi
    sleep 0.1
done

# The monitor's settings: the simulated line, meters 1..99 in use, recording every second.
mkdir -p "$work/CFG" "$work/KQ_DATA"
printf '%s\r\n' "$work/ttyKQ" 9600 N 8 1 "$protocol" OFF >"$work/CFG/Comm.CFG"
station=1
while [ $station -le 99 ]; do
    printf 'O\tFurnace %s\r\n' $station
    station=$((station + 1))
done >"$work/CFG/SetEnv.INI"
printf '%s\r\n' Yes 1 sec "$work/KQ_DATA" KQ 0 0 0 >"$work/CFG/SaveData.INI"

started=$(date +%s)
# shellcheck disable=SC2086 # no word when the reader is off
KQ_HOME="$work" QT_QPA_PLATFORM=offscreen "$bin/bench_monitor_cpu" $reader >"$work/kq.log" 2>&1 &
kq=$!

# Waits until the monitor prints a line starting with $1, at most $2 s from its start; else says $3.
wait_for_line() {
    while ! grep -q "^$1" "$work/kq.log"; do
        if ! kill -0 "$kq" 2>/dev/null || [ $(($(date +%s) - started)) -gt "$2" ]; then
            cat "$work/kq.log" >&2
            echo "run_cpu_bench: $3" >&2
            exit 1
        fi
        sleep 0.2
    done
}

# The connection pass asks every meter in turn; the silent ones take their time-outs.
wait_for_line online 600 "the monitor did not go online"
pass=$(($(date +%s) - started))
cells=
if [ -n "$reader" ]; then
    wait_for_line read 900 "the screen reader's review did not end"
    cells=$(sed -n 's/^read \([0-9]*\) cells/\1/p' "$work/kq.log")
fi

ticks=$(getconf CLK_TCK)
# utime + stime of a process, in clock ticks.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
now() { date +%s.%N; }

kq0=$(cpu_ticks "$kq")
sim0=$(cpu_ticks "$sim")
t0=$(now)
sleep "$seconds"
kq1=$(cpu_ticks "$kq")
sim1=$(cpu_ticks "$sim")
t1=$(now)
hwm=$(awk '/^VmHWM/ { print $2 }' "/proc/$kq/status")
rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$kq/status")
records=$(cat "$work"/KQ_DATA/*.KQD 2>/dev/null | wc -l)
files=$(find "$work/KQ_DATA" -name '*.KQD' | wc -l)

awk -v p="$protocol" -v pass="$pass" -v k0="$kq0" -v k1="$kq1" -v s0="$sim0" -v s1="$sim1" \
    -v t0="$t0" -v t1="$t1" -v hz="$ticks" -v hwm="$hwm" -v rss="$rss" -v rec="$records" -v files="$files" \
    -v cells="$cells" \
    'BEGIN {
        wall = t1 - t0
        printf "protocol: %s, 99 meters in use, 50 answering; connection pass %d s\n", p, pass
        if (cells != "")
            printf "accessibility on; a screen reader read %d cells of the tables before the run\n", cells
        printf "measured: %.1f s of polling, trend sampling each second, recording each second\n", wall
        printf "KQ CPU share: %.2f %% of a core (%.2f s of CPU)\n", 100 * (k1 - k0) / hz / wall, (k1 - k0) / hz
        printf "KQ peak memory (VmHWM): %.1f MiB (VmRSS now %.1f MiB)\n", hwm / 1024, rss / 1024
        printf "metersim CPU share: %.2f %% of a core\n", 100 * (s1 - s0) / hz / wall
        printf "records written: %d in %d files\n", rec, files
    }'
