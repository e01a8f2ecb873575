# Sourced by the window checks: runs the function WORKER (called as WORKER INDEX DISPLAY) JOBS times side by side,
# each on an X server of its own, and waits for all of them. The caller's cleanup kills the servers in $XPIDS.
run_on_xvfb_pool() {  # WORKER JOBS OUT
  pool_w=0
  while [ $pool_w -lt "$2" ]; do
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$3/display-$pool_w" 2>/dev/null &
    XPIDS="$XPIDS $!"
    pool_tries=0
    while [ ! -s "$3/display-$pool_w" ] && [ $pool_tries -lt 100 ]; do sleep 0.1; pool_tries=$((pool_tries + 1)); done
    pool_display=$(cat "$3/display-$pool_w")
    [ -n "$pool_display" ] || { echo "Xvfb did not start"; return 1; }
    "$1" "$pool_w" "$pool_display" &
    eval "pool_worker_$pool_w=$!"
    pool_w=$((pool_w + 1))
  done
  pool_w=0
  while [ $pool_w -lt "$2" ]; do eval "wait \$pool_worker_$pool_w"; pool_w=$((pool_w + 1)); done
}
