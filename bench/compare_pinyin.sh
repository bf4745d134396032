#!/usr/bin/env bash
# pinyin --phrases beside pinyin-pro and @napi-rs/pinyin: how many polyphones of the tables in
# tests/data each reads right (by character, reading and tone), and the time and peak memory on
# 20 MB of prose, timed with hyperfine. Not part of the test suite: it installs the peers from
# npm into a temporary folder and runs them as black boxes.
#
#   bench/compare_pinyin.sh      (builds a release build in build/bench first)
#   SHOW_MISSES=quorrel bench/compare_pinyin.sh    also lists what a tool reads wrong
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
source bench/release_build.sh
command -v hyperfine >/dev/null && [ -x /usr/bin/time ] ||
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q hyperfine time

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
npm init -y >/dev/null
npm install --silent pinyin-pro @napi-rs/pinyin >/dev/null
export NODE_PATH=$work/node_modules

for table in pinyin_polyphones pinyin_polyphones_held_out; do
  echo "== $table"
  grep -v '^#' "$root/tests/data/$table.tsv" | cut -f2 >sentences.txt
  "$convert" pinyin --phrases sentences.txt >ours.txt
  node "$root/bench/score_pinyin.js" "$root/tests/data/$table.tsv" ours.txt
done

"$sample" prose 20 >prose.txt
cat >napi-phrase.js <<'JS'
// @napi-rs/pinyin with its phrase segmentation and tone marks.
const fs = require('fs');
const { pinyinString } = require('@napi-rs/pinyin');
fs.writeFileSync(1, pinyinString(fs.readFileSync(process.argv[2], 'utf8'),
                                 { style: 1, segment: true, segmenter: 'phrase' }));
JS
cat >pinyin-pro.js <<'JS'
// pinyin-pro on the whole text, tone marks.
const fs = require('fs');
const { pinyin } = require('pinyin-pro');
fs.writeFileSync(1, pinyin(fs.readFileSync(process.argv[2], 'utf8')));
JS
hyperfine -N --warmup 1 --runs "${RUNS:-5}" "$convert pinyin --phrases prose.txt" \
  "node napi-phrase.js prose.txt" "node pinyin-pro.js prose.txt"

# Processor time and peak resident memory on 20 MB, and with BIG_SAMPLE=1 on a generated 1 GB
# file: on a busy machine the processor time says more than hyperfine's wall-clock times.
peak() { /usr/bin/time -f "%U s user %S s system, %M KiB peak resident: $*" "$@" >/dev/null; }
peak "$convert" pinyin --phrases prose.txt
peak "$convert" pinyin --phrases --style bopomofo --heteronyms prose.txt
peak node napi-phrase.js prose.txt
peak node pinyin-pro.js prose.txt
if [ "${BIG_SAMPLE:-0}" = 1 ]; then
  "$sample" prose 1024 >big.txt
  peak "$convert" pinyin --phrases big.txt
  rm big.txt
fi
