#!/usr/bin/env bash
# Checks the installed model library as another project sees it: configures and builds the model's
# libraries (Release, no tests) in a temporary build directory, installs them into a fresh
# temporary prefix, then configures, builds and runs examples/grow_stand against that prefix alone,
# which must print a row for age 30; then builds the Python module, installs it into the same
# prefix's site-packages and imports it from there. Temporary directories are removed on exit.
# Usage: examples/check_installed_package.sh   (from any directory)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build="$work/build" prefix="$work/prefix" example="$work/example"

# Runs a step with its output in a log, shown only when the step fails.
step() {
  local name=$1
  shift
  if ! "$@" >"$work/log" 2>&1; then
    cat "$work/log" >&2
    echo "check_installed_package: $name failed" >&2
    exit 1
  fi
}

step "configuring the project" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DRADIATA_TESTS=OFF
step "building the model library" cmake --build "$build" --target model arithmetic
step "installing the model library" cmake --install "$build" --prefix "$prefix" --component model

step "configuring the example" cmake -S "$root/examples/grow_stand" -B "$example" -G Ninja \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$prefix"
found=$(sed -n 's/^radiata_DIR:PATH=//p' "$example/CMakeCache.txt")
if [[ $found != "$prefix"/* ]]; then
  echo "check_installed_package: the example found radiata in $found, not in the prefix $prefix" >&2
  exit 1
fi
step "building the example" cmake --build "$example"
step "running the example" "$example/grow_stand"
output=$(cat "$work/log")
printf '%s\n' "$output"

if ! grep -Eq '^ *30 ' <<<"$output"; then
  echo "check_installed_package: the example printed no row for age 30" >&2
  exit 1
fi
echo "check_installed_package: the installed model library builds and runs examples/grow_stand"

# The Python module, installed into the same prefix's site-packages and imported from there alone.
step "configuring the Python module" cmake -S "$root" -B "$build" -DRADIATA_PYTHON=ON \
  -DCMAKE_INSTALL_PREFIX="$prefix"
step "building the Python module" cmake --build "$build" --target radiata_python
step "installing the Python module" cmake --install "$build" --component python
site="$prefix/$(sed -n 's/^RADIATA_PYTHON_INSTALL_DIR:STRING=//p' "$build/CMakeCache.txt")"
python=$(sed -n 's/^_Python3_EXECUTABLE:INTERNAL=//p' "$build/CMakeCache.txt")
step "importing the installed module" env -u PYTHONPATH PYTHONPATH="$site" "$python" -c '
import os, radiata, sys
assert os.path.dirname(radiata.__file__) == sys.argv[1], radiata.__file__
assert os.path.exists(os.path.join(sys.argv[1], "radiata.pyi"))
print(radiata.Stand(29, 12.3, stocking_sph=800, ba_m2_ha=18).grow(18))' "$site"
cat "$work/log"
echo "check_installed_package: the Python module installs into $site under the prefix and imports"
