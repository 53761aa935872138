#!/usr/bin/env bash
# The package install of scripts/deps.sh, run against stand-ins for id, dpkg-query, sudo and
# apt-get: as a user on a Debian without sudo it installs nothing and says what to run as root;
# with sudo it runs apt-get through it, showing apt's own progress.
# usage: deps_test.sh SOURCE_ROOT
set -euo pipefail
root="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

bin="$work/bin"
mkdir "$bin"
ln -s "$(command -v grep)" "$bin/grep"
ln -s "$(command -v env)" "$bin/env"
cat >"$bin/id" <<'SH'
#!/bin/bash
echo 1000
SH
# Only cmake counts as installed.
cat >"$bin/dpkg-query" <<'SH'
#!/bin/bash
[ "${@: -1}" = cmake ] && echo "install ok installed"
exit 0
SH
cat >"$bin/apt-get" <<SH
#!/bin/bash
echo "apt-get \$*" >>"$work/calls"
SH
chmod +x "$bin"/*

# $1: what the install is for (empty for running the program, "test" for the tests).
run_install() {
  PATH="$bin" /bin/bash -c ". '$root/scripts/deps.sh'; quorlane_install_deps ${1:-}" >"$work/out" 2>"$work/err"
}

# No sudo: nothing installed, status 1, and the line to run as root.
rc=0
run_install || rc=$?
[ "$rc" = 1 ] || fail "without sudo the status is $rc, expected 1"
[ ! -e "$work/calls" ] || fail "apt-get ran without sudo: $(cat "$work/calls")"
grep -q "sudo is not installed" "$work/err" || fail "it did not say that sudo is missing: $(cat "$work/err")"
line="$(grep '^  apt-get update && apt-get install' "$work/err")" || fail "no apt line: $(cat "$work/err")"
for p in ninja-build qt6-base-dev xvfb fonts-ipafont-gothic; do
  [[ " $line " == *" $p "* ]] || fail "the apt line lacks $p: $line"
done
[[ " $line " != *" cmake "* ]] || fail "the apt line names cmake, which is installed: $line"
# The desktops that only the end-to-end tests run on come with the tests, not with the program.
[[ " $line " != *" gnome-shell "* ]] || fail "running the program installs GNOME Shell: $line"
run_install test || true
line="$(grep '^  apt-get update && apt-get install' "$work/err")" || fail "no apt line: $(cat "$work/err")"
for p in ninja-build xvfb i3-wm metacity openbox fluxbox xfwm4 dbus-daemon gnome-shell xwayland; do
  [[ " $line " == *" $p "* ]] || fail "the tests' apt line lacks $p: $line"
done

# With sudo: apt-get through it, without -qq.
cat >"$bin/sudo" <<SH
#!/bin/bash
echo "sudo \$1" >>"$work/calls"
"\$@"
SH
chmod +x "$bin/sudo"
run_install || fail "with sudo the install failed: $(cat "$work/err")"
grep -qx "apt-get update" "$work/calls" || fail "no apt-get update: $(cat "$work/calls")"
install="$(grep '^apt-get install' "$work/calls")" || fail "no apt-get install: $(cat "$work/calls")"
[[ "$install" == *"-y --no-install-recommends"* ]] || fail "unexpected install: $install"
! grep -q -- "-qq" "$work/calls" || fail "apt runs silently: $(cat "$work/calls")"
[ "$(grep -c '^sudo' "$work/calls")" = 2 ] || fail "apt-get did not run through sudo: $(cat "$work/calls")"
echo PASS
