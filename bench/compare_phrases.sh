#!/usr/bin/env bash
# The conversions by words against their peers: opencc-js 1.4.2 (npm) and Debian's opencc
# (s2t.json), run as black boxes. Not part of the test suite: it installs what it needs (Debian:
# opencc, hyperfine, time, nodejs, npm, and the packages whose Chinese texts make the corpus;
# npm: opencc-js into a temporary folder) and prints
# - the time of s2t by words on a 20 MB file, ours, opencc-js's and opencc's (hyperfine);
# - peak memory on 20 MB (and on a generated 1 GB file with BIG_SAMPLE=1);
# - start-up: a run on empty input by words and by characters (hyperfine);
# - for every mode, the share of characters where our output agrees with opencc-js's on the
#   corpus, and the ten most frequent differences;
# - the score of ours and of opencc-js on tests/data/word_boundaries.tsv.
#
# The corpus is public Chinese text that Debian ships: the classical poems and prose of
# fortunes-zh (chinese, tang300, song100), the Debian Reference (debian-reference-zh-cn and -tw,
# plain text), the Chinese manual pages of manpages-zh (zh_CN and zh_TW, roff source) and the
# translations of every program's messages installed under /usr/share/locale/zh_CN and zh_TW.
# Simplified text goes to the modes from simplified, traditional text to the others.
#
#   bench/compare_phrases.sh      (builds a release build in build/bench first)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUORREL_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target quorrel-convert >/dev/null
convert=$(realpath "$build/cli/quorrel-convert")

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
packages=(opencc hyperfine time gettext fortunes-zh manpages-zh debian-reference-zh-cn
  debian-reference-zh-tw)
# Node and Python where the machine has none of its own.
command -v node >/dev/null && command -v npm >/dev/null || packages+=(nodejs npm)
command -v python3 >/dev/null || packages+=(python3)
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${packages[@]}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
npm init -y >/dev/null
npm install --silent opencc-js@1.4.2 >/dev/null
cat >opencc-js.js <<'JS'
// opencc-js as a filter: node opencc-js.js FROM TO < in > out (its locale names: cn, tw, twp,
// hk, jp, t).
const fs = require('fs');
const OpenCC = require('opencc-js');
const convert = OpenCC.Converter({ from: process.argv[2], to: process.argv[3] });
fs.writeFileSync(1, convert(fs.readFileSync(0, 'utf8')));
JS

# Every message that a translation holds, one after another.
messages() {
  for mo in /usr/share/locale/"$1"/LC_MESSAGES/*.mo; do
    msgunfmt "$mo" 2>/dev/null | awk '/^msgid/ { on = 0 }
      /^msgstr/ { on = 1; sub(/^msgstr(\[[0-9]+\])? /, "") }
      on && /^"/ { print substr($0, 2, length($0) - 2) }'
  done | sed 's/\\n/\n/g' | grep -v '^$'
}
{
  sed 's/\x1b\[[0-9;]*m//g' /usr/share/games/fortunes/{chinese,tang300,song100}
  zcat /usr/share/debian-reference/debian-reference.zh-cn.txt.gz
  find /usr/share/man/zh_CN -name '*.gz' | sort | xargs zcat
  messages zh_CN
} >zh-hans.txt
{
  zcat /usr/share/debian-reference/debian-reference.zh-tw.txt.gz
  find /usr/share/man/zh_TW -name '*.gz' | sort | xargs zcat
  messages zh_TW
} >zh-hant.txt
iconv -f UTF-8 -t UTF-8 zh-hans.txt >/dev/null && iconv -f UTF-8 -t UTF-8 zh-hant.txt >/dev/null
echo "corpus: $(wc -c <zh-hans.txt) bytes simplified, $(wc -c <zh-hant.txt) bytes traditional"
: >big.txt
while [ "$(wc -c <big.txt)" -lt 20000000 ]; do cat zh-hans.txt >>big.txt; done
head -c 20000000 big.txt | iconv -f UTF-8 -t UTF-8 -c >s20.txt
rm big.txt

echo "== s2t by words on 20 MB"
hyperfine -N --warmup 1 --runs "${RUNS:-10}" \
  "$convert s2t --phrases s20.txt" \
  "opencc -c s2t.json -i s20.txt -o /dev/null" \
  "sh -c 'node opencc-js.js cn t <s20.txt >/dev/null'"

echo "== peak memory"
peak() { /usr/bin/time -f "%M KiB peak resident: $*" "$@" >/dev/null; }
peak "$convert" s2t --phrases s20.txt
peak "$convert" s2twp s20.txt
if [ "${BIG_SAMPLE:-0}" = 1 ]; then
  for _ in $(seq 50); do cat s20.txt; done >big.txt
  peak "$convert" s2t --phrases big.txt
  peak "$convert" s2twp big.txt
  rm big.txt
fi

echo "== start-up: empty input, by words and by characters"
: >empty.txt
hyperfine -N --warmup 20 --runs 200 "$convert s2t --phrases empty.txt" "$convert s2twp empty.txt" \
  "$convert s2t empty.txt"

echo "== agreement with opencc-js, characters"
cat >agreement.py <<'PY'
# Characters of ours that a line-by-line alignment matches in theirs, out of theirs; and the
# most frequent differences with their context.
import collections, difflib, sys
ours = open(sys.argv[1], encoding='utf-8').read().split('\n')
theirs = open(sys.argv[2], encoding='utf-8').read().split('\n')
source = open(sys.argv[3], encoding='utf-8').read().split('\n')
same = total = 0
differences = collections.Counter()
for a, b, s in zip(ours, theirs, source):
    total += len(b)
    if a == b:
        same += len(b)
        continue
    matcher = difflib.SequenceMatcher(None, a, b, autojunk=False)
    same += sum(block.size for block in matcher.get_matching_blocks())
    for op, i1, i2, j1, j2 in matcher.get_opcodes():
        if op != 'equal':
            differences[(s[max(0, i1 - 4):i2 + 4], a[max(0, i1 - 4):i2 + 4], b[max(0, j1 - 4):j2 + 4])] += 1
print(f'{sys.argv[4]:6} {100 * same / total:.4f} % of {total} characters agree')
for (s, a, b), n in differences.most_common(int(sys.argv[5])):
    print(f'       {n:4}  {s}  ours {a}  opencc-js {b}')
PY
for mode in s2t:cn:t:hans s2tw:cn:tw:hans s2twp:cn:twp:hans s2hk:cn:hk:hans t2s:t:cn:hant \
  tw2s:tw:cn:hant tw2sp:twp:cn:hant hk2s:hk:cn:hant t2tw:t:tw:hant tw2t:tw:t:hant \
  t2hk:t:hk:hant hk2t:hk:t:hant t2jp:t:jp:hant jp2t:jp:t:hant; do
  IFS=: read -r name from to script <<<"$mode"
  phrases=()
  [ "$name" = s2t ] || [ "$name" = t2s ] && phrases=(--phrases)
  "$convert" "$name" "${phrases[@]}" "zh-$script.txt" >ours.txt
  node opencc-js.js "$from" "$to" <"zh-$script.txt" >theirs.txt
  python3 agreement.py ours.txt theirs.txt "zh-$script.txt" "$name" "${SHOW:-10}"
done

echo "== word boundaries (tests/data/word_boundaries.tsv)"
ours=0 theirs=0 rows=0
while IFS=$'\t' read -r mode input expected _; do
  case "$mode" in '#'* | '') continue ;; esac
  case "$mode" in s2t) from=cn to=t ;; s2twp) from=cn to=twp ;; t2s) from=t to=cn ;; *) continue ;; esac
  phrases=()
  [ "$mode" = s2t ] || [ "$mode" = t2s ] && phrases=(--phrases)
  mine=$(printf '%s' "$input" | "$convert" "$mode" "${phrases[@]}")
  peer=$(printf '%s' "$input" | node opencc-js.js "$from" "$to")
  rows=$((rows + 1))
  [ "$mine" = "$expected" ] && ours=$((ours + 1))
  [ "$peer" = "$expected" ] && theirs=$((theirs + 1))
  printf '%-6s %-12s %-12s ours %-12s %s  opencc-js %-12s %s\n' "$mode" "$input" "$expected" \
    "$mine" "$([ "$mine" = "$expected" ] && echo ok || echo MISS)" "$peer" \
    "$([ "$peer" = "$expected" ] && echo ok || echo MISS)"
done <"$root/tests/data/word_boundaries.tsv"
echo "ours $ours of $rows, opencc-js $theirs of $rows"
