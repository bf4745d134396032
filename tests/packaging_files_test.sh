#!/usr/bin/env bash
# The files of the Linux package that other programs read, checked as those programs check them:
# the desktop entry (desktop-file-validate), the AppStream metadata (appstreamcli, offline), and
# the copyright file, which must give every file of convert/data a paragraph of its own, with a
# licence that it spells out.
#   tests/packaging_files_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source=$1
build=$2
failed=0
fail() { echo "FAILED: $*"; failed=1; }

desktop-file-validate "$source/packaging/linux/quorrel.desktop" || fail "the desktop entry"

metainfo=("$build"/packaging/linux/*.metainfo.xml)
appstreamcli validate --no-net "${metainfo[@]}" || fail "the AppStream metadata"

copyright=$source/packaging/linux/copyright
# The Files patterns, one to a line (a paragraph's list may go on over indented lines), and the
# licences of the Files paragraphs and of the stand-alone License paragraphs.
patterns=$(awk '/^Files:/ { sub(/^Files: */, ""); inside = 1; print; next }
                /^ / && inside { print; next } { inside = 0 }' "$copyright" | tr -s ' \t' '\n' |
           grep -v '^$')
used=$(awk '/^Files:/ { files = 1 } /^$/ { files = 0 }
            files && /^License:/ { sub(/^License: */, ""); print }' "$copyright" |
       sed 's/ and /\n/g; s/ or /\n/g' | sort -u)
defined=$(awk '/^$/ { start = 1; next } start && /^License:/ { sub(/^License: */, ""); print }
               { start = 0 }' "$copyright")
while IFS= read -r licence; do
  grep -qxF "$licence" <<<"$defined" || fail "the licence $licence has no License paragraph"
done <<<"$used"

cd "$source"
while IFS= read -r file; do
  covered=0
  while IFS= read -r pattern; do
    # shellcheck disable=SC2053  # the pattern is a glob, as in the copyright format
    [ "$pattern" != '*' ] && [[ $file == $pattern ]] && covered=1 && break
  done <<<"$patterns"
  [ "$covered" = 1 ] || fail "$file has no paragraph in packaging/linux/copyright"
done < <(find convert/data -type f ! -name README.md | sort)

[ "$failed" = 0 ] && echo "desktop entry, AppStream metadata and copyright file: all good"
exit "$failed"
