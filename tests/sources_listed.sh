#!/usr/bin/env bash
# Checks that every source and header of a layer is listed in its folder's CMakeLists.txt (the
# nearest one above it within the layer folders): a file left out would not be built, or its
# Q_OBJECT would not be seen by AutoMoc. Prints each file that is missing.
#
# usage: sources_listed.sh SOURCE_ROOT
set -euo pipefail
cd "$1"

layers=(model layouts platform inspection render ui app)

bad=0
checked=0
while IFS= read -r file; do
  dir="$(dirname "$file")"
  while [ ! -f "$dir/CMakeLists.txt" ]; do dir="$(dirname "$dir")"; done
  relative="${file#"$dir"/}"
  checked=$((checked + 1))
  # The file's path relative to that folder, as a whole word of the listing.
  if ! grep -qE "(^|[[:space:](])${relative//./\\.}([[:space:])]|$)" "$dir/CMakeLists.txt"; then
    echo "$file: not listed in $dir/CMakeLists.txt"
    bad=1
  fi
done < <(git ls-files "${layers[@]/%//}" | grep -E '\.(cpp|h)$' || true)

[ "$checked" -gt 0 ] || { echo "no sources found under $1"; exit 1; }
[ "$bad" -eq 0 ] && echo "$checked files: every source and header is listed in its folder's CMakeLists.txt"
exit "$bad"
