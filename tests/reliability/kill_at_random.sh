# Sourced by the tests that kill langpack in the middle of its work.
#   kill_at_random MICROS COMMAND [ARGS...]
# runs the command in the background and kills it after a random delay of up to 1.2 times
# MICROS (how long one whole run takes), so that kills fall before, during and after the
# work; a run that ended first counts as completed. The delay is left in `delay`.
killed=0 completed=0
kill_at_random() {
  local micros=$1
  shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  delay=$((RANDOM * micros * 6 / 5 / 32768))
  sleep "$(printf '%d.%06d' $((delay / 1000000)) $((delay % 1000000)))"
  if kill -KILL "$pid" 2>/dev/null; then
    wait "$pid" 2>/dev/null || true
    killed=$((killed + 1))
  else
    wait "$pid"
    completed=$((completed + 1))
  fi
}
