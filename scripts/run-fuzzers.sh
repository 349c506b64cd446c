#!/bin/sh
# Runs each libFuzzer target of build-fuzz/ for a bounded time, from the committed seed corpus.
# New inputs go to a scratch folder, so the committed corpus stays as it is.
# Fails on the first crash or disagreement with the reference.
set -eu

seconds=${FUZZ_SECONDS:-30}
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for name in integer_conversion; do
    mkdir -p "$scratch/$name"
    echo "Fuzzing $name for $seconds s"
    if ! "$root/build-fuzz/fuzz/${name}_fuzzer" -max_total_time="$seconds" -timeout=5 \
        -artifact_prefix="$root/build-fuzz/" -print_final_stats=1 \
        "$scratch/$name" "$root/fuzz/corpus/$name" >"$scratch/$name.log" 2>&1; then
        tail -n 60 "$scratch/$name.log"
        echo "FAIL: $name fuzzer found a fault (input saved under build-fuzz/)" >&2
        exit 1
    fi
    grep -E '^(Done|stat::number_of_executed_units|stat::new_units_added)' "$scratch/$name.log"
done
