#!/usr/bin/env bash
# Holds quorrel-convert.exe, run under Wine, against the Linux build's quorrel-convert: every mode
# on 1 MB samples must give the same bytes on standard output, the same standard error and the
# same exit status.
#
#   tests/same_output_as_linux.sh EXE-UNDER-WINE LINUX-BUILD WORK-FOLDER
#
# EXE-UNDER-WINE runs quorrel-convert.exe with its arguments (tests/CMakeLists.txt writes it);
# LINUX-BUILD is a Linux build of the same sources with cli/quorrel-convert and bench/make_sample.
set -euo pipefail

windows=$1
linux=$2/cli/quorrel-convert
make_sample=$2/bench/make_sample
work=$3
for program in "$linux" "$make_sample"; do
  [[ -x $program ]] || { echo "missing: $program (build it in $2)"; exit 1; }
done
rm -rf "$work" && mkdir -p "$work"

# sample:encoding. arbitrary-bytes is no UTF-8: as UTF-8 it must fail the same way on both.
cases=(mixed:utf-8 prose:utf-8 every-character:utf-8 arbitrary-bytes:gbk arbitrary-bytes:utf-8
  arabic-numbers:utf-8 arabic-numbers:gbk chinese-numbers:utf-8 chinese-numbers:gbk)
modes=(1 2 3 4 5 6 7 delete-spaces number-to-chinese number-to-amount chinese-to-number)

for sample in mixed prose every-character arbitrary-bytes arabic-numbers chinese-numbers; do
  "$make_sample" "$sample" 1 >"$work/$sample"
done

differences=0
runs=0
printf '%-16s %-8s %-14s %10s  %s\n' sample encoding mode "out bytes" result
for case in "${cases[@]}"; do
  sample=${case%%:*}
  encoding=${case##*:}
  for mode in "${modes[@]}"; do
    for side in linux windows; do
      status=0
      "${!side}" "$mode" --encoding "$encoding" "$work/$sample" \
        >"$work/out.$side" 2>"$work/err.$side" || status=$?
      echo "$status" >"$work/status.$side"
    done
    # The Windows program names the file as it was given, the same path.
    result=same
    for part in out err status; do
      if ! cmp -s "$work/$part.linux" "$work/$part.windows"; then
        result="DIFFERENT $part"
        cmp "$work/$part.linux" "$work/$part.windows" | head -1 || true
        differences=$((differences + 1))
        break
      fi
    done
    runs=$((runs + 1))
    printf '%-16s %-8s %-14s %10s  %s (exit %s)\n' "$sample" "$encoding" "$mode" \
      "$(stat -c %s "$work/out.linux")" "$result" "$(cat "$work/status.linux")"
  done
done

echo "$runs runs, $differences different"
[[ $differences -eq 0 ]] && rm -rf "$work"
[[ $differences -eq 0 ]]
