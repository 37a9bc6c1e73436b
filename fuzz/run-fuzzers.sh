#!/usr/bin/env bash
# Runs every fuzz target side by side for FUZZ_SECONDS (default 60) from the
# committed seeds, keeping what each one learns in build/fuzz/fuzz/work/<name>,
# and prints each target's final coverage. Exit status 1 when any target found
# a crash; its input is in build/fuzz/fuzz/artifacts.
set -uo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
bin="$root/build/fuzz/fuzz"
seconds="${FUZZ_SECONDS:-60}"
targets=(host_message saved_list scenario level_database road_rules project_data)

# Host messages may be large: nesting tens of thousands deep only shows past the default 4 KB.
max_len_of() {
  case "$1" in
    host_message) echo 262144 ;;
    *) echo 0 ;;
  esac
}

mkdir -p "$bin/logs" "$bin/artifacts"
pids=()
for name in "${targets[@]}"; do
  mkdir -p "$bin/work/$name"
  max_len="$(max_len_of "$name")"
  "$bin/${name}_fuzz" -max_total_time="$seconds" -print_final_stats=1 -max_len="$max_len" \
    -artifact_prefix="$bin/artifacts/$name-" "$bin/work/$name" "$root/fuzz/corpus/$name" \
    >"$bin/logs/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  name="${targets[$i]}"
  if wait "${pids[$i]}"; then status="no crash"; else status="FAILED"; failed=1; fi
  log="$bin/logs/$name.log"
  # The last progress line carries the final coverage (cov: edges, ft: features).
  last="$(grep -E '^#[0-9]+' "$log" | tail -n 1)"
  runs="$(grep -E '^stat::number_of_executed_units' "$log" | awk '{print $2}')"
  secs="$(grep -E '^Done [0-9]+ runs in' "$log" | awk '{print $5}')"
  printf '%-15s %s: %s runs in %s s; %s\n' "$name" "$status" "${runs:-?}" "${secs:-?}" "$last"
  if [ "$status" = FAILED ]; then
    grep -E 'ERROR|SUMMARY|fuzz: |Test unit written' "$log" | head -n 8 | sed 's/^/    /'
  fi
done
exit "$failed"
