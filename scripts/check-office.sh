#!/usr/bin/env bash
# Checks the office documents with outside readers, kept out of ./test.sh so
# that CI need not install an office suite:
#   - LibreOffice (headless) converts each filled spreadsheet (the fax and hub
#     AM/PM reports, the expense sheet) to CSV: the written cells are in place;
#   - LibreOffice opens each blank document and the well's own copies (converted to PDF);
#   - unrtf reads each RTF document of the well report: its title and rows.
# Usage: scripts/check-office.sh [BUILD_DIR]   (default: build; veltrum is built when missing)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"

need=()
command -v soffice >/dev/null 2>&1 || need+=(libreoffice-calc-nogui libreoffice-writer-nogui)
command -v unrtf >/dev/null 2>&1 || need+=(unrtf)
command -v pdftotext >/dev/null 2>&1 || need+=(poppler-utils)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  echo "Installing: ${need[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
if [ ! -x "$build/cli/veltrum" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target veltrum
fi
veltrum="$PWD/$build/cli/veltrum"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELTRUM_HOME="$work/home" HOME="$work/office-profile"
well="$work/A-12"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
ok() { echo "ok:   $*"; }

"$veltrum" demo "$well" >/dev/null
"$veltrum" report ampm "$well" --date 3-15-2002 --fax --am >/dev/null
"$veltrum" report ampm "$well" --date 03-16-2002 --hub --pm >/dev/null
"$veltrum" report expenses "$well" >/dev/null
printf 'Belly River\t1012\t1010\r2nd White Specks\t1250\r\n' >"$well/Raw_Report.doc2.grd"
printf '1\tPDC\t222\t1000\t1450\r\n' >"$well/Raw_Report.doc3.grd"
printf '3/15/2002\t1250\t85\t18.5\t0600-0600\tDrilling ahead\r\n' >"$well/Raw_Report.doc1.grd"
printf '1000\t1.5\t123\t999.9\r\n' >"$well/Raw_Report.doc4.grd"
"$veltrum" report rtf "$well" >/dev/null

office() { soffice --headless --norestore "$@" >/dev/null 2>&1; }

# cell ROW COL of a CSV file (fields without commas)
cell() { awk -F, -v r="$2" -v c="$3" 'NR == r { print $c }' "$1" | tr -d '"'; }

check_cells() { # FILE then triples ROW COL TEXT
  local file=$1; shift
  local csv="$work/csv/$(basename "${file%.*}").csv"
  office --convert-to csv --outdir "$work/csv" "$file"
  if [ ! -f "$csv" ]; then fail "$(basename "$file") was not converted"; return; fi
  while [ $# -gt 0 ]; do
    local got; got=$(cell "$csv" "$1" "$2")
    if [ "$got" = "$3" ]; then ok "$(basename "$file") row $1 column $2: $3"
    else fail "$(basename "$file") row $1 column $2: \"$got\", expected \"$3\""; fi
    shift 3
  done
}

well_name="KESTREL ET AL KESTREL LK 6-12-48-8"
location="100/06-12-048-08 W5"
check_cells "$well/records/3-15-2002.fax.AM.xlsx" 7 2 "$well_name" 7 5 "$location" 7 8 "3-15-2002" 6 2 "Well name"
check_cells "$well/records/03-16-2002.hub.PM.xlsx" 7 2 "$well_name" 7 5 "$location" 7 8 "03-16-2002" 1 1 "HUB REPORT"
check_cells "$well/records/Expenses.xlsx" 1 7 "$well_name" 2 7 "Kestrel Ridge Energy Ltd." \
  3 7 "100/06-12-048-08W5/00" 3 3 "A-12" 5 8 "Amount"

for doc in data/blanks/*.docx data/blanks/*.xlsx "$well/records/A-12_Wellfile.docx"; do
  office --convert-to pdf --outdir "$work/pdf" "$doc"
  pdf="$work/pdf/$(basename "${doc%.*}").pdf"
  if [ -s "$pdf" ] && pdftotext "$pdf" - | grep -q -E 'WELL REPORT|EXPENSES|REPORT'; then ok "$(basename "$doc") opens"
  else fail "$(basename "$doc") does not open"; fi
done

check_rtf() { # FILE TITLE TEXT...
  local file=$1; shift
  local text; text=$(unrtf --text "$file" 2>/dev/null)
  for want in "$@"; do
    if grep -q -F -- "$want" <<<"$text"; then ok "$(basename "$file"): $want"
    else fail "$(basename "$file") lacks \"$want\""; fi
  done
}
check_rtf "$well/records/DrillingChronology.rtf" "DAILY DRILLING CHRONOLOGY" "Drilling ahead"
check_rtf "$well/records/FormationTops.rtf" "FORMATION TOPS (m)" "Belly River" "2nd White Specks"
check_rtf "$well/records/BitRecord.rtf" "BIT RECORD" "PDC" "(daN)"
check_rtf "$well/records/DeviationSurvey.rtf" "DEVIATION SURVEY RECORD (Teledrift and Wireline Data)" "999.9"

if [ "$failures" -gt 0 ]; then echo "$failures check(s) failed"; exit 1; fi
echo "all office checks passed"
