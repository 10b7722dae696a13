#!/usr/bin/env bash
# One case of scripts/run or scripts/test, run from a copy of the scripts in
# a scratch checkout whose build tools, program and fuzzing are stand-ins:
#   scripts_test.sh <checkout> <case>
# The stand-in program prints the folder it runs in and its arguments; every
# stand-in notes its call in calls.txt.
set -euo pipefail
source_root=$1
case_name=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
checkout="$work/checkout"
mkdir -p "$checkout/scripts/lib" "$work/bin" "$work/user" "$work/home"
cp "$source_root/scripts/run" "$source_root/scripts/test" "$checkout/scripts/"
cp "$source_root/scripts/lib/build.sh" "$checkout/scripts/lib/build.sh"

# dpkg-query reports every package installed; apt-get and sudo must not run.
cat > "$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
echo "dpkg-query $*" >> "$STAND_IN_CALLS"
printf 'install ok installed'
EOF
for tool in apt-get sudo; do
  printf '#!/bin/sh\necho "%s $*" >> "$STAND_IN_CALLS"\nexit 99\n' "$tool" > "$work/bin/$tool"
done
# ninja is only looked for; ctest exits with $STAND_IN_CTEST; scripts/fuzz
# notes its call.
printf '#!/bin/sh\nexit 0\n' > "$work/bin/ninja"
printf '#!/bin/sh\necho "ctest $*" >> "$STAND_IN_CALLS"\nexit "$STAND_IN_CTEST"\n' > "$work/bin/ctest"
printf '#!/bin/sh\necho "fuzz $*" >> "$STAND_IN_CALLS"\n' > "$checkout/scripts/fuzz"
chmod +x "$checkout/scripts/fuzz"
# cmake: a configure writes a cache and build.ninja; a build prints what
# $STAND_IN_BUILD asks for.
cat > "$work/bin/cmake" <<'EOF'
#!/usr/bin/env bash
echo "cmake $*" >> "$STAND_IN_CALLS"
if [ "$1" = --build ]; then
  case "$STAND_IN_BUILD" in
    steps)
      for i in $(seq 1 800); do echo "[$i/800] Building CXX object step_$i.o"; done ;;
    nothing)
      echo "[0/2] Re-checking globbed directories..."
      echo "ninja: no work to do." ;;
    fail)
      echo "[1/3] Building CXX object good.o"
      echo "FAILED: broken.o"
      echo "broken.cpp:1:1: error: the stand-in compiler refuses"
      echo "ninja: build stopped: subcommand failed."
      exit 1 ;;
  esac
  exit 0
fi
while [ $# -gt 0 ]; do
  [ "$1" = -B ] && build=$2
  shift
done
mkdir -p "$build"
touch "$build/CMakeCache.txt" "$build/build.ninja"
echo "-- Configuring done"
EOF
mkdir -p "$checkout/build/host"
cat > "$checkout/build/host/quillfire" <<'EOF'
#!/bin/sh
echo "quillfire" >> "$STAND_IN_CALLS"
echo "cwd=$(pwd)"
for arg in "$@"; do echo "arg=$arg"; done
EOF
chmod +x "$work/bin/"* "$checkout/build/host/quillfire"
touch "$checkout/build/CMakeCache.txt" "$checkout/build/build.ninja"

export STAND_IN_CALLS="$work/calls.txt"
export STAND_IN_BUILD=nothing STAND_IN_CTEST=0
: > "$STAND_IN_CALLS"

fail() {
  echo "scripts_test $case_name: $*" >&2
  echo "--- standard output:" >&2; cat "$work/out" >&2
  echo "--- standard error:" >&2; cat "$work/err" >&2
  echo "--- calls:" >&2; cat "$STAND_IN_CALLS" >&2
  exit 1
}
# run [VAR=value...] -- ARG...: scripts/run from the user's folder, with a
# clean HOME and no XDG_DATA_HOME unless given.
run() {
  local env_args=()
  while [ "$1" != -- ]; do env_args+=("$1"); shift; done
  shift
  status=0
  (cd "$work/user" &&
    env -u XDG_DATA_HOME HOME="$work/home" PATH="$work/bin:$PATH" "${env_args[@]}" \
      "$checkout/scripts/run" "$@") > "$work/out" 2> "$work/err" || status=$?
}
# run_tests: scripts/test with the test ROMs found and fuzzing not skipped.
run_tests() {
  mkdir -p "$work/testroms"
  touch "$work/testroms/MANIFEST.md"
  status=0
  env -u QUILLFIRE_SKIP_FUZZ QUILLFIRE_TESTROM_DIR="$work/testroms" PATH="$work/bin:$PATH" \
    "$checkout/scripts/test" > "$work/out" 2> "$work/err" || status=$?
}
called() { grep -q "^$1" "$STAND_IN_CALLS"; }
expect_status() { [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"; }
expect_out() { grep -qxF -- "$1" "$work/out" || fail "standard output lacks the line '$1'"; }
expect_err() { grep -qF -- "$1" "$work/err" || fail "standard error lacks '$1'"; }
expect_no_err() { ! grep -qF -- "$1" "$work/err" || fail "standard error shows '$1'"; }
# expect_program_args ARG...: the program ran in the user's folder with exactly these arguments.
expect_program_args() {
  local expected=("cwd=$work/user")
  local arg
  for arg in "$@"; do expected+=("arg=$arg"); done
  diff <(printf '%s\n' "${expected[@]}") "$work/out" > /dev/null ||
    fail "the program's folder and arguments differ from: ${expected[*]}"
}
expect_help() {
  expect_status 0
  expect_out "usage: scripts/run [options]"
  grep -q "README.md lists every option" "$work/out" || fail "the usage does not point to the README"
  [ ! -s "$STAND_IN_CALLS" ] || fail "the usage installed, built or started something"
}

case "$case_name" in
  run_help_long) run -- --help; expect_help ;;
  run_help_short) run -- -h; expect_help ;;
  run_help_after_options) run -- --headless --limit-frames 60 -h; expect_help ;;
  run_save_dir_from_xdg)
    run XDG_DATA_HOME="$work/data" -- --headless --limit-frames 60
    expect_status 0
    expect_program_args --save-dir "$work/data/quillfire" --headless --limit-frames 60
    [ -d "$work/data/quillfire" ] || fail "the save folder was not made" ;;
  run_save_dir_from_home | run_save_dir_xdg_empty)
    if [ "$case_name" = run_save_dir_xdg_empty ]; then run XDG_DATA_HOME= -- --headless; else run -- --headless; fi
    expect_status 0
    expect_program_args --save-dir "$work/home/.local/share/quillfire" --headless
    [ -d "$work/home/.local/share/quillfire" ] || fail "the save folder was not made" ;;
  run_save_dir_given)
    run XDG_DATA_HOME="$work/data" -- --headless --save-dir saves
    expect_status 0
    expect_program_args --headless --save-dir saves
    [ ! -e "$work/data/quillfire" ] || fail "the default save folder was made although one was given" ;;
  run_quiet_build)
    STAND_IN_BUILD=steps run -- --headless
    expect_status 0
    expect_program_args --save-dir "$work/home/.local/share/quillfire" --headless
    expect_no_err "Building CXX"
    [ "$(wc -l < "$work/err")" -le 2 ] || fail "more than two lines of build messages"
    expect_err "built build/host/quillfire (800 steps"
    grep -q "step_800.o" "$checkout/build/run.log" || fail "the build's output is not kept in build/run.log" ;;
  run_up_to_date)
    run -- --headless
    expect_status 0
    expect_err "build/host/quillfire is up to date" ;;
  run_failed_build)
    STAND_IN_BUILD=fail run -- --headless
    expect_status 1
    expect_err "error: the stand-in compiler refuses"
    expect_err "FAILED: broken.o"
    expect_no_err "Building CXX object good.o"
    ! called quillfire || fail "the program started after a failed build" ;;
  run_new_build_uses_ninja)
    rm -rf "$checkout/build/CMakeCache.txt" "$checkout/build/build.ninja"
    run -- --headless
    expect_status 0
    grep -q "^cmake -S . -B build -G Ninja" "$STAND_IN_CALLS" || fail "a new build folder was not configured for Ninja"
    expect_no_err "Configuring done" ;;
  test_fuzzes_after_passing_tests)
    run_tests
    expect_status 0
    called ctest || fail "no tests ran"
    called fuzz || fail "no fuzzing after the tests passed" ;;
  test_no_fuzz_after_failing_tests)
    STAND_IN_CTEST=8 run_tests
    expect_status 8
    called ctest || fail "no tests ran"
    ! called fuzz || fail "fuzzing ran after a test failed" ;;
  test_no_tests_after_failed_build)
    STAND_IN_BUILD=fail run_tests
    expect_status 1
    ! called ctest || fail "the tests ran after a failed build"
    ! called fuzz || fail "fuzzing ran after a failed build" ;;
  *) echo "scripts_test.sh: unknown case $case_name" >&2; exit 2 ;;
esac
