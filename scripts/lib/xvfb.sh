# Sourced by the scripts that start the program under Xvfb.
# start_xvfb DIR: starts a private X server on a display number it picks itself (so parallel
# runs never collide), its log in DIR/xvfb.log; sets xvfb_pid for the caller's clean-up and
# exports DISPLAY. Fails, with the server's log on stderr, when it is not ready within 10 s.
start_xvfb() {
  local dir=$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" \
    >"$dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$dir/display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ ! -s "$dir/display" ]; then
    cat "$dir/xvfb.log" >&2
    echo "Xvfb did not start" >&2
    return 1
  fi
  DISPLAY=:$(head -n1 "$dir/display")
  export DISPLAY
}
