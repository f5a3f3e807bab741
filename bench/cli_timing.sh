#!/usr/bin/env bash
# Times talvorn-cli's pay computation on the generated benchmark data set: three offices, ten years of
# daily stamped shifts each (10,959 shift events) plus 5,000 other events. Prints the computation time of
# the first (cold) run and the best and mean of repeated runs, as the tool measures them around the
# computation itself (booting and output are not counted).
#
#   bench/cli_timing.sh [path/to/talvorn-cli]     (default: build/cli-release/src/cli/talvorn-cli)
set -euo pipefail
cli="${1:-$(dirname "$0")/../build/cli-release/src/cli/talvorn-cli}"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$cli" gen-data --out "$data" --offices 3 --years 10 --first-year 2016 --other-events 5000 --seed 1
echo "salary --year 2021 (budget 50 ms):"
"$cli" --data-dir "$data" --today 2021-07-01 --timing --repeat 50 salary --year 2021 --json 2>&1 >/dev/null
echo "salary --month 2021-06 (budget 5 ms):"
"$cli" --data-dir "$data" --today 2021-07-01 --timing --repeat 200 salary --month 2021-06 --json 2>&1 >/dev/null
