#!/bin/bash
# Checks the Windows program as a file, as Windows will load it: a 64-bit GUI program that imports
# Windows' own DLLs only (no MinGW runtime DLL beside it), and from them only functions that
# Windows 7 SP1 has (static_imports.txt beside this script), the delay-loaded DLLs' ones (listed
# in DELAY_LOADED, a folder of .def files) among them, none of which is loaded at start; marked
# for ASLR with a 64-bit base and for no-execute data, with the relocations ASLR needs; and
# carrying its resources: the icon in every size, the version resource with the project's
# version, and the manifest, byte for byte.
# Prints the sizes of the file and of its sections, and the stripped size that ships.
#
# Usage: pe_check.sh PROGRAM VERSION MANIFEST OBJDUMP WINDRES STRIP DELAY_LOADED
set -euo pipefail

program=$1
version=$2
manifest=$3
objdump=$4
windres=$5
strip=$6
delay_loaded=$7
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

[ -f "$program" ] || fail "no $program"
"$objdump" -p "$program" >"$work/headers" || fail "objdump cannot read $program"
"$objdump" -h "$program" >"$work/sections"
"$windres" -i "$program" -O rc >"$work/resources" 2>&1 || fail "windres cannot read the resources:
$(cat "$work/resources")"

# A 64-bit image for the GUI subsystem: no console window opens beside the program.
grep -q '^Magic.*(PE32+)' "$work/headers" || fail "not a 64-bit (PE32+) image"
grep -q '^Subsystem.*(Windows GUI)' "$work/headers" ||
    fail "not a GUI program: $(grep ^Subsystem "$work/headers")"

# Imports: Windows' own DLLs only. A libstdc++, libgcc, libwinpthread or libssp DLL here means
# the static link fell through and the program starts nowhere but on the build machine.
windows_dlls=(
    kernel32 user32 gdi32 comctl32 advapi32 msvcrt ucrtbase 'api-ms-win-[a-z0-9-]+' oleacc ole32
    oleaut32 shell32 shlwapi shcore uxtheme dwmapi winmm imm32 version msimg32 comdlg32 usp10 ntdll
)
allowed="^($(IFS='|' && echo "${windows_dlls[*]}"))\\.dll\$"
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' "$work/headers")
[ -n "$imports" ] || fail "no imports found"
echo "imports: $(tr '\n' ' ' <<<"$imports")"
while read -r dll; do
    grep -qiE "$allowed" <<<"$dll" || fail "imports $dll, which is not one of Windows' own DLLs"
done <<<"$imports"

# The delay-loaded DLLs, each with the functions its .def file lists ("DLL FUNCTION" a line).
# Comments (;) and blank lines are skipped; the DLL is the LIBRARY line's.
definitions=("$delay_loaded"/*.def)
[ -f "${definitions[0]}" ] || fail "no .def files in $delay_loaded"
awk '{ sub(/;.*/, "") } $1 == "LIBRARY" { gsub(/"/, "", $2); dll = tolower($2); listed = 0; next }
    $1 == "EXPORTS" { listed = 1; next }
    listed && NF { print dll, $1 }' "${definitions[@]}" >"$work/delay-loaded"

# They are loaded when first called. One among the imports would be loaded at every start again:
# a function called in it that its .def file does not list.
for dll in $(cut -d' ' -f1 "$work/delay-loaded" | sort -u); do
    ! grep -qix "$dll" <<<"$imports" ||
        fail "imports $dll at start: a function called in it is missing from its .def file"
done

# Each imported function: one the table knows, and there no newer than Windows 7. Windows refuses
# to start a program with one import its DLL lacks, so one newer function locks out all older
# Windows; a delay-loaded one missing would end the program where it is first called. GNU ld
# leaves the header's delay-import directory empty, so no tool lists those imports from the
# file: theirs come from the .def files.
table="$(dirname "$0")/static_imports.txt"
objdump_imports() {
    awk '/^[[:space:]]*DLL Name:/ { dll = tolower($3); next }
        /^The Export|^PE File Base|^$/ && dll != "" && seen { dll = "" }
        dll != "" && NF == 3 && $1 ~ /^[0-9a-f]+$/ { print dll, $3; seen = 1 }' "$1"
}
objdump_imports "$work/headers" >"$work/functions"
[ -s "$work/functions" ] || fail "no imported functions found"
cat "$work/delay-loaded" >>"$work/functions"
awk -v table="$table" '
    BEGIN {
        split("2000 XP Vista 7 8 8.1 10", names, " ")
        for (i in names) rank[names[i]] = i
        while ((getline line < table) > 0) {
            if (line ~ /^#/ || line ~ /^[[:space:]]*$/) continue
            split(line, field, /[[:space:]]+/)
            if (!(field[3] in rank)) { print "the table gives " field[2] " an unknown Windows " field[3]; bad = 1 }
            oldest[field[1] " " field[2]] = field[3]
        }
    }
    {
        key = $1 " " $2
        if (!(key in oldest)) { print "imports " $2 " from " $1 ", which is not in " table; bad = 1 }
        else if (rank[oldest[key]] > rank["7"]) {
            print "imports " $2 " from " $1 ", which Windows has only from Windows " oldest[key] " on"
            bad = 1
        }
    }
    END { exit bad }' "$work/functions" >"$work/import-faults" ||
    fail "imports that Windows 7 SP1 lacks or the table does not know:
$(cat "$work/import-faults")"
echo "imported functions: $(wc -l <"$work/functions"), all in Windows 7 SP1"

# Hardening flags in DllCharacteristics, and the relocations without which DYNAMIC_BASE is moot.
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    sed -n '/^DllCharacteristics/,/^[A-Z]/p' "$work/headers" | grep -qw "$flag" ||
        fail "DllCharacteristics lacks $flag"
done
grep -qw '\.reloc' "$work/sections" || fail "no .reloc section: the image cannot be moved"
base=$(awk '/^ImageBase/ { print $2 }' "$work/headers")
[ $((16#$base)) -ge $((1 << 32)) ] || fail "image base $base lies below 4 GiB"

# The icon: group 1 (IDI_ORMIQUANTA), with 16, 32, 48 and 256 pixel images (0 stands for 256).
sizes=$(sed -n '/^1 14 \/\* RT_GROUP_ICON \*\//,/^END/p' "$work/resources" |
    sed -n 's/^ *"\\\([0-7]*\)\\\([0-7]*\)\\.*/\1/p' |
    while read -r octal; do
        size=$((8#$octal))
        echo $((size == 0 ? 256 : size))
    done | sort -n | tr '\n' ' ')
[ "$sizes" = "16 32 48 256 " ] || fail "icon group 1 holds sizes '$sizes', not 16 32 48 256"

# The version resource: the numbers and the texts, from the project's one version.
IFS=. read -r major minor patch <<<"$version"
grep -q "^ FILEVERSION $major, $minor, $patch, 0\$" "$work/resources" ||
    fail "FILEVERSION is not $version: $(grep FILEVERSION "$work/resources")"
grep -q "^ PRODUCTVERSION $major, $minor, $patch, 0\$" "$work/resources" ||
    fail "PRODUCTVERSION is not $version"
while IFS='|' read -r key value; do
    grep -qF "VALUE \"$key\", \"$value\"" "$work/resources" ||
        fail "version resource: $key is not \"$value\": $(grep -F "\"$key\"" "$work/resources")"
done <<EOT
CompanyName|Drevask
ProductName|Ormiquanta
FileDescription|Colour-word interference exercise
OriginalFilename|ormiquanta.exe
FileVersion|$version
ProductVersion|$version
EOT

# The manifest: resource 1 of type 24, the committed file byte for byte. windres prints it as
# C strings; "" is a quote inside one.
sed -n '/^1 24 \/\* RT_MANIFEST \*\//,/^END/p' "$work/resources" | sed '1,2d;$d' |
    sed 's/^ *"//; s/"$//; s/""/"/g' | tr -d '\n' >"$work/manifest.escaped"
[ -s "$work/manifest.escaped" ] || fail "no manifest (resource 1 of type 24)"
printf '%b' "$(cat "$work/manifest.escaped")" >"$work/manifest"
cmp -s "$work/manifest" "$manifest" || fail "the embedded manifest differs from $manifest:
$(diff "$manifest" "$work/manifest" | head -n 20)"

# Sizes, for the record.
"$strip" -o "$work/stripped.exe" "$program"
echo "file: $(stat -c %s "$program") bytes," \
    "stripped as shipped: $(stat -c %s "$work/stripped.exe") bytes"
while read -r _ name size _; do
    printf '  %-16s %7d bytes\n' "$name" "$((16#$size))"
done < <(grep -E '^ +[0-9]+ \.' "$work/sections")
