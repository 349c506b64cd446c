#!/bin/sh
# Runs one step of `make test` and says how long it took and how it ended, so that every run's
# log gives each stage's figure.
#
# Usage: timed-step.sh NAME COMMAND [ARGUMENT...]
set -u
name=$1
shift
start=$(date +%s)
"$@"
status=$?
if [ "$status" -eq 0 ]; then outcome=passed; else outcome="failed ($status)"; fi
echo "== $name: $outcome in $(($(date +%s) - start)) s"
exit "$status"
