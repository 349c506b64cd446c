#!/bin/sh
# Installs the Debian packages listed in debian-packages.txt that are not installed yet.
# Runs apt-get directly as root and through sudo otherwise; does nothing when all are present.
set -eu

list="$(dirname "$0")/debian-packages.txt"
wanted=$(grep -v '^#' "$list")
# One query for the whole list: the status database is read once, not once a package (every
# step of `make test` comes through here). A package dpkg has never heard of is not listed.
# shellcheck disable=SC2086
missing=$({
    dpkg-query -W -f='installed ${Package} ${Status}\n' $wanted 2>/dev/null
    printf 'wanted %s\n' $wanted
} | awk '$1 == "installed" && $NF == "installed" && $(NF - 1) == "ok" { ok[$2] = 1 }
         $1 == "wanted" && !($2 in ok) { printf " %s", $2 }')
# npm installs the web tests' own packages. A node of its own build (as on this project's
# machines) brings its npm, with which Debian's npm package would clash: that is taken only where
# there is no npm at all.
if ! command -v npm >/dev/null 2>&1; then
    missing="$missing npm"
fi
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    apt="apt-get"
else
    apt="sudo apt-get"
fi
echo "Installing:$missing"
$apt update -q
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $apt install -y -q --no-install-recommends $missing
