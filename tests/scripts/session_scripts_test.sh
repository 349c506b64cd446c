#!/bin/bash
# The test sessions' own scripts: a session ends every process it started, however deep, and a
# Wine session's file left from processes long gone ends none of the processes that now have
# their ids.
#
# Usage: session_scripts_test.sh
set -euo pipefail

scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)
scratch=$(mktemp -d)
bystander=""
trap '[ -n "$bystander" ] && kill "$bystander" 2>/dev/null; rm -rf "$scratch"' EXIT

failures=0
check() {
    if "${@:2}"; then echo "ok: $1"; else echo "FAIL: $1" >&2 && failures=$((failures + 1)); fi
}
gone() { ! kill -0 "$1" 2>/dev/null; }
# shellcheck source=scripts/session-common.sh
source "$scripts/session-common.sh"

# A session that started a process which started another, which started a third: when the
# session ends, so do all three.
bash -c '
    source "$1/session.sh"
    bash -c "bash -c \"sleep 300 & echo \\\$! >$2/deepest; wait\" & wait" &
    background_pids+=($!)
    for _ in $(seq 50); do [ -s "$2/deepest" ] && break; sleep 0.1; done
' session "$scripts" "$scratch"
deepest=$(cat "$scratch/deepest")
check "the session's deepest process has ended with the session" wait_until 5 gone "$deepest"

# A session file naming processes by their ids alone, as an older one did, or by ids whose
# processes have gone since: it names no process that runs now, and ending that session ends
# none of them.
# The bystander leads a process group of its own, as a session's watch did.
setsid sleep 300 &
bystander=$!
mkdir -p "$scratch/build/wine"
for named in "$bystander" "$bystander@1"; do
    printf 'DISPLAY=:99\nsession_xvfb=%s\nsession_wineserver=%s\nsession_watch=%s\n' \
        "$named" "$named" "$named" >"$scratch/build/wine/session"
    "$scripts/wine-run.sh" --stop-session "$scratch/build" >/dev/null 2>&1 || true
    check "a stale session file ($named) ends no other process" kill -0 "$bystander"
done

[ "$failures" -eq 0 ] || exit 1
