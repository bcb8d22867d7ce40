# Timing helpers of the gallery benchmarks, sourced by bench/peers.sh and
# bench/album-peers.sh (which set work, a folder for scratch files).
now() { date +%s%N; }
load() { cut -d' ' -f1-3 /proc/loadavg; }

declare -A times memory
# Runs the command as tool $1: its wall-clock time (ns) and peak memory (KB, the
# largest of its process tree) are recorded when it succeeds.
timed() {
  local tool=$1 start status; shift
  start=$(now)
  /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>&1
  status=$?
  [ $status = 0 ] || return $status
  times[$tool]="${times[$tool]:-} $(( $(now) - start ))"
  memory[$tool]="${memory[$tool]:-} $(tail -n 1 "$work/peak")"
}

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : int((a[NR/2]+a[NR/2+1])/2)}'; }
medianTime() { [ -n "${times[$1]:-}" ] && echo "${times[$1]}" | median; }
medianMemory() { [ -n "${memory[$1]:-}" ] && echo "${memory[$1]}" | median; }
