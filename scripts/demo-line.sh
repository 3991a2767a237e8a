# Sourced by run-demo and screenshot: builds the given targets, starts simulated meters on a
# pseudo-terminal and prepares a program folder whose CFG files point at them.
# In: ROOT, BUILD, DEMO, PROTOCOL and the targets as arguments; optionally DEMO_PORT, the port as
# Comm.CFG names it ($DEMO/ttyKQ), and KQ_BUILD_JOBS, the compilations run at once (one per processor).
# Out: SIM (the simulator's pid).

start_demo_line() {
    JOBS="${KQ_BUILD_JOBS:-$(nproc 2>/dev/null || echo 2)}"
    "$ROOT/scripts/bootstrap"
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD" -j "$JOBS" --target metersim "$@"

    mkdir -p "$DEMO/CFG"
    "$BUILD/bin/metersim" --protocol "$PROTOCOL" --stations 1,2,3,5 --advance --link "$DEMO/ttyKQ" \
        >"$DEMO/metersim.log" 2>&1 &
    SIM=$!
    trap 'kill $SIM 2>/dev/null || true' EXIT INT TERM

    i=0
    while [ ! -e "$DEMO/ttyKQ" ]; do
        i=$((i + 1))
        if [ $i -gt 50 ] || ! kill -0 $SIM 2>/dev/null; then
            cat "$DEMO/metersim.log"
            echo "the simulator did not start" >&2
            exit 1
        fi
        sleep 0.1
    done
    echo "simulated meters 1, 2, 3 and 5 ($PROTOCOL, 9600,N,8,1) on $DEMO/ttyKQ -> $(readlink "$DEMO/ttyKQ")"

    # The monitor reads its settings from CFG/ below KQ_HOME: the simulated line, meters 1 to 5 in
    # use (4 stays silent), recording allowed every second into demo/KQ_DATA.
    printf '%s\r\n' "${DEMO_PORT:-$DEMO/ttyKQ}" 9600 N 8 1 "$PROTOCOL" OFF >"$DEMO/CFG/Comm.CFG"
    printf 'O\tFurnace %s\r\n' 1 2 3 4 5 >"$DEMO/CFG/SetEnv.INI"
    printf '%s\r\n' Yes 1 sec "$DEMO/KQ_DATA" KQ 0 0 0 >"$DEMO/CFG/SaveData.INI"
    # Graph Viewer starts the viewer from the program folder.
    if [ -e "$BUILD/bin/KQ_Plovix" ]; then
        ln -sfn "$BUILD/bin/KQ_Plovix" "$DEMO/KQ_Plovix"
    fi
}
