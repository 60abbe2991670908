#!/usr/bin/env bash
# What scripts/setup and scripts/test install, and how, run against a stand-in package
# manager (apt-get, dpkg-query, id and sleep on PATH) that records its calls and talks as
# the real one does:
#   setup_checks.sh SOURCE_DIR
# Exit status 0 passes, anything else fails.
set -euo pipefail

source_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

fake=$scratch/bin
mkdir -p "$fake"
calls=$scratch/calls
# Nothing is installed, and we are root.
printf '#!/bin/sh\nexit 1\n' >"$fake/dpkg-query"
printf '#!/bin/sh\necho 0\n' >"$fake/id"
printf '#!/bin/sh\nexit 0\n' >"$fake/sleep"
# apt-get: its own chatter on both streams; FAKE_LOCKED_UPDATES updates find the lists'
# lock held first, FAKE_INSTALL_FAILS makes the install fail.
cat >"$fake/apt-get" <<'EOF'
#!/bin/bash
echo "$*" >>"$CALLS"
echo "Reading package lists..."
echo "debconf: delaying package configuration, since apt-utils is not installed" >&2
if [[ " $* " == *" update "* ]]; then
  count=$(grep -cw update "$CALLS")
  if ((count <= ${FAKE_LOCKED_UPDATES:-0})); then
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 42 (apt-get)" >&2
    exit 100
  fi
fi
if [[ " $* " == *" install "* && -n ${FAKE_INSTALL_FAILS:-} ]]; then
  echo "E: Unable to locate package no-such-package" >&2
  exit 100
fi
echo "Setting up cmake (3.25.1-1) ..."
EOF
chmod +x "$fake"/*

run_setup() {
  : >"$calls"
  env PATH="$fake:$PATH" CALLS="$calls" "$@" "$source_dir/scripts/setup" >"$scratch/out" \
    2>"$scratch/err"
}
install_line() { grep -w install "$calls" || true; }

# Building and running: their packages and no test tool; every call waits for dpkg's lock;
# on the terminal only the one line that says what is installed.
run_setup || fail "scripts/setup failed: $(cat "$scratch/err")"
line=$(install_line)
for package in cmake g++ ninja-build libboost-dev qt6-base-dev nlohmann-json3-dev help2man; do
  [[ " $line " == *" $package "* ]] || fail "scripts/setup does not install $package: $line"
done
for package in libgtest-dev libbenchmark-dev chromium lintian clang llvm xvfb appstream; do
  [[ " $line " != *" $package "* ]] || fail "scripts/setup installs the test tool $package"
done
[[ $(wc -l <"$calls") -eq 2 ]] || fail "expected update and install: $(cat "$calls")"
while read -r call; do
  [[ $call == *"DPkg::Lock::Timeout="[1-9]* ]] || fail "no wait for dpkg's lock: apt-get $call"
done <"$calls"
[[ ! -s $scratch/out ]] || fail "scripts/setup wrote to standard output: $(cat "$scratch/out")"
[[ $(wc -l <"$scratch/err") -eq 1 && $(cat "$scratch/err") == "scripts/setup: installing "* ]] ||
  fail "apt or dpkg reached the terminal: $(cat "$scratch/err")"

# Another run holding the package lists' lock is waited for.
run_setup FAKE_LOCKED_UPDATES=2 || fail "scripts/setup gave up on a held lock: $(cat "$scratch/err")"
[[ $(grep -cw update "$calls") -eq 3 && -n $(install_line) ]] ||
  fail "the update was not tried again: $(cat "$calls")"

# A failed install fails, and shows why.
if run_setup FAKE_INSTALL_FAILS=1; then fail "a failed install passed"; fi
grep -q "Unable to locate package" "$scratch/err" || fail "the failure's reason is not shown"

# Extra packages named on the command line are installed as well.
: >"$calls"
env PATH="$fake:$PATH" CALLS="$calls" "$source_dir/scripts/setup" libgtest-dev >/dev/null 2>&1
[[ " $(install_line) " == *" libgtest-dev "* ]] || fail "a named package is not installed"

# scripts/test hands scripts/setup what only the tests need.
mkdir -p "$scratch/copy/scripts"
cp "$source_dir/scripts/test" "$scratch/copy/scripts/test"
printf '#!/bin/sh\necho "$*" >"%s"\nexit 3\n' "$scratch/test-packages" >"$scratch/copy/scripts/setup"
chmod +x "$scratch/copy/scripts/setup"
status=0
env -u MORVA_WITH_X_SERVER "$scratch/copy/scripts/test" >/dev/null 2>&1 || status=$?
[[ $status -eq 3 ]] || fail "scripts/test went on after scripts/setup failed (status $status)"
wanted=$(cat "$scratch/test-packages")
for package in libgtest-dev libgmock-dev libbenchmark-dev chromium lintian xvfb appstream; do
  [[ " $wanted " == *" $package "* ]] || fail "scripts/test does not install $package: $wanted"
done
echo "scripts/setup and scripts/test install what they should"
