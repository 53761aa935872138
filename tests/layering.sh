#!/usr/bin/env bash
# Checks the layer rule on the sources: every quoted include names a header of the file's own
# layer or of a layer below it (CONTRIBUTING.md has the map). Prints each offending line.
#
# usage: layering.sh SOURCE_ROOT
set -euo pipefail
cd "$1"

# Folder -> the include prefixes its files may use.
declare -A allowed=(
  [model]="model/"
  [layouts]="model/ layouts/"
  [platform/InputPlatform.h]=""
  [platform/DesktopPlatform.h]=""
  [inspection]="model/ layouts/ platform/InputPlatform.h inspection/"
  [render]="model/ render/"
  [ui]="model/ layouts/ platform/InputPlatform.h platform/DesktopPlatform.h inspection/ render/ ui/"
  [platform/common]="model/ platform/InputPlatform.h platform/DesktopPlatform.h platform/common/"
  [platform/x11]="model/ platform/InputPlatform.h platform/DesktopPlatform.h platform/common/ platform/x11/"
  [app]="model/ layouts/ platform/InputPlatform.h platform/DesktopPlatform.h inspection/ render/ ui/ platform/common/ platform/x11/"
)

layer_of() {
  case "$1" in
    platform/InputPlatform.h | platform/DesktopPlatform.h) echo "$1" ;;
    platform/common/*) echo platform/common ;;
    platform/x11/*) echo platform/x11 ;;
    *) echo "${1%%/*}" ;;
  esac
}

bad=0
checked=0
while IFS= read -r file; do
  layer="$(layer_of "$file")"
  [ -n "${allowed[$layer]+set}" ] || continue
  checked=$((checked + 1))
  while IFS= read -r line; do
    inc="${line#*\"}"; inc="${inc%%\"*}"
    ok=0
    for prefix in ${allowed[$layer]}; do
      case "$inc" in "$prefix"*) ok=1 ;; esac
    done
    if [ "$ok" -eq 0 ]; then
      echo "$file: $line  (layer $layer may include only: ${allowed[$layer]:-nothing of the project})"
      bad=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" || true)
done < <(git ls-files '*.h' '*.cpp' 2>/dev/null || find . -name '*.h' -o -name '*.cpp' | sed 's#^\./##')

[ "$checked" -gt 0 ] || { echo "no sources found under $1"; exit 1; }
[ "$bad" -eq 0 ] && echo "$checked files: every include runs down the layers"
exit "$bad"
