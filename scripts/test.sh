#!/usr/bin/env bash
# Sets everything up, then runs every test: the web client's checks and unit tests,
# then the C++ tests, window tests and service tests through CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

echo "==> Web client: type check and unit tests"
(cd "$repo/webapp" && npm run --silent check && npx vitest run)

echo "==> Shell and service tests"
ctest --test-dir "$repo/build" --output-on-failure -j"$(nproc)"
