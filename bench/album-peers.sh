#!/usr/bin/env bash
# Times the Album gallery of pictorva-cli against the tools that make the same three
# sizes of every picture, on the photographs bench/peers.sh uses (bench/photo-set.sh):
# each round runs, in turn, on the same files,
#   pictorva-cli --style album (row height 200) with --jobs 1 and with all cores;
#   pictorva-cli --style tile (150 x 150) with all cores, what a gallery costs at least;
#   vipsthumbnail three times, one run for each size: the display copy fitted into
#     2048 x 2048, the copies 400 and 200 pixels high (JPEG, quality 85 and 80);
#   thumbsup (npm, pinned in bench/thumbsup) with its three sizes at the same
#     heights: square thumbnails of 200, small pictures 400 high, large ones 2048
#     high (its downloads linked to the originals, not made), on all cores.
# The medians of the wall-clock times and of the peak memories (/usr/bin/time -f %M)
# over the rounds are printed with each one's ratio to the Album on all cores, then
# the goals: the Album on all cores at most 1.6 x the Tile gallery on all cores and
# 0.35 x the three vipsthumbnail runs, at least 10 x faster than thumbsup, and its
# peak memory at most 1.2 x the Tile gallery's.
#
#   bench/album-peers.sh [path/to/pictorva-cli]   (or PICTORVA_CLI=...; by default the
#                                                 release build scripts/run.sh makes)
#   ROUNDS=5 MAX_FILES=40 THUMBSUP=1 bench/album-peers.sh   (THUMBSUP=0 leaves it out)
#
# Installs Debian packages with apt-get (run as root) and thumbsup's npm packages into
# bench/thumbsup/node_modules (npm ci, then its native module better-sqlite3 built
# from source against the installed Node). Not part of the test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-${PICTORVA_CLI:-$root/build/release/apps/pictorva-cli}}
rounds=${ROUNDS:-5}
max_files=${MAX_FILES:-40}
with_thumbsup=${THUMBSUP:-1}

# thumbsup resizes with GraphicsMagick and reads metadata with exiftool.
packages=(libvips-tools graphicsmagick libimage-exiftool-perl)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$root/bench/photo-set.sh"
. "$root/bench/timing.sh"
for tool in vipsthumbnail gm exiftool /usr/bin/time; do
  command -v "$tool" >/dev/null || { echo "album-peers.sh: $tool is missing" >&2; exit 1; }
done
[ -x "$cli" ] || { echo "album-peers.sh: no pictorva-cli at $cli" >&2; exit 1; }

thumbsup="$root/bench/thumbsup/node_modules/thumbsup/bin/thumbsup.js"
if [ "$with_thumbsup" = 1 ]; then
  (
    cd "$root/bench/thumbsup"
    # The packages as the lock file has them; no install scripts run but the one build
    # below: better-sqlite3's prebuilt binaries would be downloaded from GitHub.
    [ -f "$thumbsup" ] || npm ci --ignore-scripts --no-audit --no-fund >/dev/null
    [ -f node_modules/better-sqlite3/build/Release/better_sqlite3.node ] ||
      npm rebuild better-sqlite3 --build-from-source --nodedir=/usr >/dev/null 2>&1
  ) || { echo "album-peers.sh: thumbsup could not be installed; it is left out" >&2; with_thumbsup=0; }
  if [ "$with_thumbsup" = 1 ] && ! node "$thumbsup" --version >/dev/null 2>&1; then
    echo "album-peers.sh: thumbsup does not start; it is left out" >&2
    with_thumbsup=0
  fi
fi

echo "$count pictures (${#jpegs[@]} JPEG, ${#pngs[@]} PNG), $(du -sh "$work/src" | cut -f1), $rounds rounds"
cores=$(nproc)
album=(gallery --style album --height 200)
tile=(gallery --style tile --width 150 --height 150)
# The three vipsthumbnail runs in one process tree, so its peak is the largest:
# bash -c "$vips_sizes" vips OUT FILE...
vips_sizes='
  out=$1; shift
  vipsthumbnail -s "2048x2048>" -o "$out/%s-display.jpg[Q=85]" "$@" || exit 1
  vipsthumbnail -s "6400x400>" -o "$out/%s-400.jpg[Q=80]" "$@" || exit 1
  vipsthumbnail -s "3200x200>" -o "$out/%s-200.jpg[Q=80]" "$@" || exit 1'
thumbsup_args=(--thumb-size 200 --small-size 400 --large-size 2048 --photo-quality 85 --photo-download link
               --include-videos false --concurrency "$cores" --log default)
# A failed run is named and left out of the table.
run() {
  local tool=$1; shift
  timed "$tool" "$@" || echo "album-peers.sh: $tool failed" >&2
}
load_before=$(load)

for ((round = 1; round <= rounds; round++)); do
  for jobs in 1 "$cores"; do
    rm -rf "$work/src/thumbnail"*
    tool=album-jobs-1
    [ "$jobs" = 1 ] || tool=album-all-cores
    run "$tool" "$cli" "${album[@]}" --jobs "$jobs" "${jpegs[@]}" "${pngs[@]}"
  done
  rm -rf "$work/src/thumbnail"*
  run tile-all-cores "$cli" "${tile[@]}" --jobs "$cores" "${jpegs[@]}" "${pngs[@]}"
  rm -rf "$work/src/thumbnail"*

  rm -rf "$work/vips" && mkdir -p "$work/vips"
  run vips-three-sizes bash -c "$vips_sizes" vips "$work/vips" "${jpegs[@]}" "${pngs[@]}"
  if [ "$with_thumbsup" = 1 ]; then
    rm -rf "$work/thumbsup" "$work/thumbsup.db"
    run thumbsup node "$thumbsup" --input "$work/src" --output "$work/thumbsup" --database-file "$work/thumbsup.db" \
      "${thumbsup_args[@]}"
  fi
done
load_after=$(load)

base=$(medianTime album-all-cores || true)
printf '%-18s %10s %8s %10s\n' tool "median ms" ratio "peak MB"
for tool in album-jobs-1 album-all-cores tile-all-cores vips-three-sizes thumbsup; do
  [ -n "${times[$tool]:-}" ] || continue
  m=$(medianTime "$tool")
  ratio="-"
  [ -n "$base" ] && ratio=$(awk -v a="$m" -v b="$base" 'BEGIN {printf "%.2f", a / b}')
  printf '%-18s %10d %8s %10d\n' "$tool" $((m / 1000000)) "$ratio" $(( $(medianMemory "$tool") / 1024 ))
done
echo "(all cores: --jobs $cores; ratio: to album-all-cores)"
echo "load average (1, 5, 15 min) before: $load_before; after: $load_after; $cores cores"
[ -n "$base" ] || exit 0
goal() {  # name, value, relation, bound
  awk -v v="$2" -v r="$3" -v b="$4" -v n="$1" 'BEGIN {
    met = (r == "<=") ? v <= b : v >= b
    printf "%-52s %6.2f (goal: %s %s) %s\n", n, v, r, b, met ? "met" : "NOT MET" }'
}
if [ -n "${times[tile-all-cores]:-}" ]; then
  goal "album all cores / tile all cores, time" "$(awk -v a="$base" -v b="$(medianTime tile-all-cores)" 'BEGIN {print a / b}')" "<=" 1.6
  goal "album all cores / tile all cores, peak memory" \
    "$(awk -v a="$(medianMemory album-all-cores)" -v b="$(medianMemory tile-all-cores)" 'BEGIN {print a / b}')" "<=" 1.2
fi
if [ -n "${times[vips-three-sizes]:-}" ]; then
  goal "album all cores / three vipsthumbnail runs, time" \
    "$(awk -v a="$base" -v b="$(medianTime vips-three-sizes)" 'BEGIN {print a / b}')" "<=" 0.35
fi
if [ -n "${times[thumbsup]:-}" ]; then
  goal "thumbsup / album all cores, time" "$(awk -v a="$(medianTime thumbsup)" -v b="$base" 'BEGIN {print a / b}')" ">=" 10
fi
