#!/bin/bash
# Runs the Win32 shell's scaling tests (DpiScaling) at one screen resolution: in a scratch copy of
# the build tree's Wine prefix with LogPixels set to DPI before start, as Windows has it after
# the user picks a scale and signs in again.
#
# Usage: dpi_table.sh TESTS_PROGRAM DPI TEMPLATE_PREFIX
set -euo pipefail

tests=$1
dpi=$2
template=$3
# shellcheck source=../../scripts/wine-session.sh
source "$(dirname "$0")/../../scripts/wine-session.sh" "${TMPDIR:-/tmp}"
wine_session_start "$template"
wine_reg_set 'HKCU\Control Panel\Desktop' LogPixels REG_DWORD "$dpi"
wine_run "$tests" --gtest_filter='DpiScaling.*' --gtest_brief=1 || fail "at $dpi dpi, see above"
echo "the window, its captions and the box at $dpi dpi: passed"
