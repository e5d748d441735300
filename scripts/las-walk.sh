#!/usr/bin/env bash
# Walks every LAS file under a folder and imports each with --auto
# --convert-depth into a fresh deep metric well that has all 32 curves of a
# new log, then counts the files imported and groups the refusals by their
# first line.
#
#   scripts/las-walk.sh [VELTRUM] [FOLDER] [--items]
#
# VELTRUM defaults to build/cli/veltrum, FOLDER to /work/shared/las-examples.
# With --items the tops, cores and tests of each file are imported too.
# Set LAS_WALK_VERBOSE=1 to see each file's outcome.
set -u
veltrum=${1:-build/cli/veltrum}
folder=${2:-/work/shared/las-examples}
extra=${3:-}
curves=".ROP,.GAS,.GAS2,.GAMMA,.TVD,.TRQ,.SONIC,.SP,.CNT,.LDT,.MIL,.SPeD,.DILS,.DILM,.DILD,.DUALLL,\
.IEL,.CAL,.C1,.C2,.C3,.C4,.C5,.C6,.C7,.C8,.OI,.PR,.HD,.BLKDEN,.DENCOR,.PE"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELTRUM_HOME="$work/home"
mkdir -p "$VELTRUM_HOME"

imported=0
total=0
declare -A refused
while IFS= read -r -d '' file; do
    total=$((total + 1))
    rm -rf "$work/W"
    "$veltrum" create "$work/W" --from 5 --to 8000 --curves "$curves" >/dev/null 2>&1 || {
        echo "cannot create the walk's well" >&2
        exit 1
    }
    out=$(timeout 60 "$veltrum" import las "$work/W" "$file" --auto --convert-depth $extra 2>&1)
    rc=$?
    if [ $rc -eq 0 ]; then
        imported=$((imported + 1))
        [ "${LAS_WALK_VERBOSE:-}" = 1 ] && echo "ok      $file"
    else
        # The reason is the first line of the refusal, without the tool's name
        # and with line numbers and curve names left out so like refusals group.
        reason=$(printf '%s\n' "$out" | grep -v -- ' -> \|^well: ' | head -n1 |
            sed -e 's/^veltrum import: //' -e 's/[0-9][0-9]*/N/g')
        [ -z "$reason" ] && reason="(exit $rc, no message)"
        refused[$reason]=$((${refused[$reason]:-0} + 1))
        [ "${LAS_WALK_VERBOSE:-}" = 1 ] && echo "refused $file: $reason"
    fi
done < <(find "$folder" -type f \( -iname '*.las' \) -print0 | sort -z)

echo "imported $imported of $total LAS files"
for reason in "${!refused[@]}"; do
    printf '%5d  %s\n' "${refused[$reason]}" "$reason"
done | sort -rn
