#!/usr/bin/env bash
# Gradescope runs this once, as root, when it builds the autograder's image:
# it installs hashgrade and what the students' programs are built and run
# with. hashgrade comes from the hashdemo Debian package put into the
# autograder's zip beside this script (hashdemo_*.deb); without one, it is
# built from the source release put there (hashdemo-*.tar.gz). The package
# made on Debian 12 needs its C library (2.36 or newer) and the release
# CMake 3.25: Ubuntu 24.04, as the base image, has both; 22.04 neither.
set -euo pipefail
source=$(cd "$(dirname "$0")" && pwd)
export DEBIAN_FRONTEND=noninteractive

# The compilers and interpreters of the students' programs: add what the
# assignment needs.
apt-get update
apt-get install -y --no-install-recommends gcc g++ make python3

shopt -s nullglob
debs=("$source"/hashdemo_*.deb)
tarballs=("$source"/hashdemo-*.tar.gz)
if [ ${#debs[@]} -gt 0 ]; then
  apt-get install -y --no-install-recommends "${debs[0]}"
elif [ ${#tarballs[@]} -gt 0 ]; then
  apt-get install -y --no-install-recommends cmake ninja-build g++
  build=$(mktemp -d)
  tar -xzf "${tarballs[0]}" -C "$build"
  cmake -S "$build"/hashdemo-* -B "$build/build" -G Ninja \
        -DCMAKE_BUILD_TYPE=Release -DHASHDEMO_TESTS=OFF \
        -DHASHDEMO_BENCHMARKS=OFF
  cmake --build "$build/build"
  cmake --install "$build/build" --strip
  rm -rf "$build"
else
  echo "setup.sh: put hashdemo_*.deb or hashdemo-*.tar.gz beside me" >&2
  exit 1
fi
hashgrade --version
