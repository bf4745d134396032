#!/usr/bin/env bash
# The conversions of numbers against nzh, the most used npm library for Chinese numbers: both
# scored on the table of cases (tests/data/number_cases.tsv), then quorrel-convert's speed and
# peak memory on 20 MB of prose with a number every few characters, and both timed on 200,000
# numbers one a line. Not part of the test suite: it installs nzh from npm into a temporary folder
# (and hyperfine and GNU time from Debian) and runs it as a black box.
#
#   bench/compare_numbers.sh      (builds a release build in build/bench first)
set -euo pipefail
cd "$(dirname "$0")/.."
cases=$(realpath tests/data/number_cases.tsv)
# shellcheck source=bench/release_build.sh
source bench/release_build.sh

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
npm init -y >/dev/null
npm install --silent nzh >/dev/null

# column KIND N: field N of the table's rows of KIND, one a line.
column() { grep -P "^$1\t" "$cases" | cut -f"$2"; }
# score NAME EXPECTED ACTUAL: how many lines agree.
score() {
  local total same
  total=$(wc -l <"$2")
  same=$(paste -d '\n' "$2" "$3" | paste - - -d '\t' | awk -F '\t' '$1 == $2' | wc -l)
  printf '  %-44s %3d of %3d\n' "$1" "$same" "$total"
  paste "$2" "$3" | awk -F '\t' -v show="${SHOW:-0}" '$1 != $2 && shown++ < show { print "      expected " $1 "   got " $2 }'
}

echo "quorrel-convert on the table:"
for kind in numerals financial amount reads text words; do
  column "$kind" 2 >"$kind.arabic"
  column "$kind" 3 >"$kind.chinese"
done
column amount 4 >amount.readback
"$convert" number-to-chinese numerals.arabic >ours.numerals.write
"$convert" chinese-to-number numerals.chinese >ours.numerals.read
"$convert" number-to-chinese --financial financial.arabic >ours.financial.write
"$convert" chinese-to-number financial.chinese >ours.financial.read
"$convert" number-to-amount amount.arabic >ours.amount.write
"$convert" chinese-to-number amount.chinese >ours.amount.read
"$convert" chinese-to-number reads.chinese >ours.reads.read
"$convert" number-to-chinese text.arabic >ours.text.write
"$convert" chinese-to-number words.chinese >ours.words.read

# nzh has one call per number and no running text: each line is given to it whole.
cat >nzh-run.js <<'JS'
// nzh-run.js CALL FILE: each line of FILE through nzh's CALL, or "error: ..." where it throws.
const fs = require('fs');
const { cn } = require('nzh');
const call = process.argv[2];
const run = {
  encodeS: (x) => cn.encodeS(x, { ww: false }),
  encodeB: (x) => cn.encodeB(x, { ww: false }),
  toMoney: (x) => cn.toMoney(x, { outSymbol: false, ww: false }),
  decodeS: (x) => cn.decodeS(x, { outputString: true }),
  decodeB: (x) => cn.decodeB(x, { outputString: true }),
}[call];
const lines = fs.readFileSync(process.argv[3], 'utf8').split('\n');
lines.pop();
const out = lines.map((line) => {
  try { return String(run(line)); } catch (e) { return 'error: ' + e.message; }
});
fs.writeFileSync(1, out.join('\n') + '\n');
JS
node nzh-run.js encodeS numerals.arabic >nzh.numerals.write
node nzh-run.js decodeS numerals.chinese >nzh.numerals.read
node nzh-run.js encodeB financial.arabic >nzh.financial.write
node nzh-run.js decodeB financial.chinese >nzh.financial.read
node nzh-run.js toMoney amount.arabic >nzh.amount.write
node nzh-run.js decodeB amount.chinese >nzh.amount.read
node nzh-run.js decodeS reads.chinese >nzh.reads.read
node nzh-run.js encodeS text.arabic >nzh.text.write
node nzh-run.js decodeS words.chinese >nzh.words.read

for who in ours nzh; do
  echo "$who:"
  score "place values written (numerals)" numerals.chinese "$who.numerals.write"
  score "place values read (numerals)" numerals.arabic "$who.numerals.read"
  score "financial numerals written" financial.chinese "$who.financial.write"
  score "financial numerals read" financial.arabic "$who.financial.read"
  score "amounts written" amount.chinese "$who.amount.write"
  score "amounts read (nzh: decodeB)" amount.readback "$who.amount.read"
  score "forms that are only read" reads.arabic "$who.reads.read"
  score "running text written (nzh: encodeS)" text.chinese "$who.text.write"
  score "running text read (nzh: decodeS)" words.arabic "$who.words.read"
done

echo
echo "Speed on 20 MB of prose with a number every few characters:"
"$sample" arabic-numbers 20 >arabic.txt
"$sample" chinese-numbers 20 >chinese.txt
hyperfine -N --warmup 2 --runs "${RUNS:-10}" "$convert number-to-chinese arabic.txt" \
  "$convert number-to-amount arabic.txt" "$convert chinese-to-number chinese.txt"
for mode in "number-to-chinese arabic.txt" "number-to-amount arabic.txt" \
  "chinese-to-number chinese.txt"; do
  # shellcheck disable=SC2086
  /usr/bin/time -f "  peak memory of $mode: %M KiB" "$convert" $mode >/dev/null
done

echo
echo "200,000 numbers, one a line:"
awk 'BEGIN { srand(19); for (i = 0; i < 200000; i++) printf "%d.%02d\n", int(rand() * 1e9), int(rand() * 100) }' >numbers.txt
hyperfine -N --warmup 1 --runs "${RUNS:-10}" "$convert number-to-chinese numbers.txt" \
  "node nzh-run.js encodeS numbers.txt" "$convert number-to-amount numbers.txt" \
  "node nzh-run.js toMoney numbers.txt"
