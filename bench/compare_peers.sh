#!/usr/bin/env bash
# Whole-process comparisons of quorrel-convert with other tools on 20 MB UTF-8 files, timed with
# hyperfine. Not part of the test suite: it installs the peers (Debian's iconv, opencc and
# hyperfine; @napi-rs/pinyin from npm into a temporary folder) and prints the timings.
#
#   bench/compare_peers.sh      (builds a release build in build/bench first)
set -euo pipefail
cd "$(dirname "$0")/.."
source bench/release_build.sh
command -v opencc >/dev/null && command -v hyperfine >/dev/null && [ -x /usr/bin/time ] ||
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q opencc hyperfine time

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$sample" mixed 20 >mixed.txt
"$sample" prose 20 >prose.txt
"$convert" s2t prose.txt >traditional.txt

# Character-only OpenCC configurations: the same job as modes 1 and 2, without phrases.
for direction in st:STCharacters ts:TSCharacters; do
  cat >"${direction%%:*}.json" <<JSON
{"name": "${direction##*:} only",
 "segmentation": {"type": "mmseg", "dict": {"type": "ocd2", "file": "${direction##*:}.ocd2"}},
 "conversion_chain": [{"dict": {"type": "ocd2", "file": "${direction##*:}.ocd2"}}]}
JSON
done
cp /usr/share/opencc/STCharacters.ocd2 /usr/share/opencc/TSCharacters.ocd2 .

npm init -y >/dev/null
npm install --silent @napi-rs/pinyin >/dev/null
cat >pinyin-string.js <<'JS'
// The fastest form @napi-rs/pinyin offers: one string, a reading per character, no segmentation.
const fs = require('fs');
const { pinyinString } = require('@napi-rs/pinyin');
fs.writeFileSync(1, pinyinString(fs.readFileSync(process.argv[2], 'utf8'), { style: 0, segment: false }));
JS
cat >pinyin-array.js <<'JS'
// The array form: one reading per character, joined with spaces.
const fs = require('fs');
const { pinyin } = require('@napi-rs/pinyin');
fs.writeFileSync(1, pinyin(fs.readFileSync(process.argv[2], 'utf8'), { style: 0, segment: false }).join(' '));
JS

run() { hyperfine -N --warmup 3 --runs "${RUNS:-20}" "$@"; }
# Numerals and delete-spaces do at most what iconv does (UTF-8 in, code page 936 inside) and a
# table walk.
run "iconv -f UTF-8 -t GBK mixed.txt" \
  "$convert digits-to-ordinary mixed.txt" "$convert ordinary-to-digits mixed.txt" \
  "$convert digits-to-financial mixed.txt" "$convert financial-to-digits mixed.txt" \
  "$convert delete-spaces mixed.txt"
run "$convert s2t prose.txt" "opencc -c st.json -i prose.txt -o /dev/null"
run "$convert t2s traditional.txt" "opencc -c ts.json -i traditional.txt -o /dev/null"
run "$convert pinyin prose.txt" "node pinyin-string.js prose.txt" "node pinyin-array.js prose.txt"

# Peak resident memory of one run on 20 MB and on a generated 1 GB file (the latter with
# BIG_SAMPLE=1; it needs 1 GB of free space in the temporary folder).
peak() { /usr/bin/time -f "%M KiB peak resident: $*" "$@" >/dev/null; }
peak "$convert" s2t prose.txt
peak "$convert" pinyin prose.txt
if [ "${BIG_SAMPLE:-0}" = 1 ]; then
  "$sample" mixed 1024 >big.txt
  peak "$convert" s2t big.txt
  peak "$convert" pinyin big.txt
  peak "$convert" digits-to-financial big.txt
  rm big.txt
fi
