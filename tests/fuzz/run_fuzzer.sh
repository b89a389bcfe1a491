#!/bin/sh
# Runs the chart fuzzer (the first argument) with the other arguments. When the clang build did
# not make it, the test is skipped (exit 77), except in CI (CI=true), where it fails.
fuzzer=$1
shift
if [ ! -x "$fuzzer" ]; then
    echo "the fuzzer did not build: $(dirname "$(dirname "$(dirname "$fuzzer")")")/fuzz-build-failure.log"
    [ "$CI" = true ] && exit 1
    exit 77
fi
exec "$fuzzer" "$@"
