#!/bin/sh
# Runs moc on a header that declares a Q_OBJECT, Q_GADGET or Q_NAMESPACE class and writes an empty
# file for any other header, so that adding such a class to a header needs no new configure run.
# Writes <output>.d, the headers the output depends on. The output is replaced only when it
# changes: the build then recompiles nothing for an edit that leaves the meta-object code as it was.
# Usage: moc-header.sh <moc> <header> <output> [moc options...]
moc=$1
header=$2
out=$3
shift 3
if grep -qwE 'Q_OBJECT|Q_GADGET|Q_NAMESPACE|Q_NAMESPACE_EXPORT' "$header"; then
  "$moc" "$@" --output-dep-file --dep-file-path "$out.d" --dep-file-rule-name "$out" "$header" -o "$out.new" || exit 1
else
  : >"$out.new"
  printf '%s: %s\n' "$out" "$header" >"$out.d"
fi
if cmp -s "$out.new" "$out"; then
  rm -f "$out.new"
else
  mv -f "$out.new" "$out"
fi
