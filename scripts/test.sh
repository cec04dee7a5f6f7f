#!/usr/bin/env bash
# Sets everything up, then runs every test: the web client's checks, unit tests and
# end-to-end tests (real service, built client, Debian's Chromium), then the C++
# tests, window tests and service tests (SQLite and PostgreSQL) through CTest.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

echo "==> Web client: type check and unit tests"
(cd "$repo/webapp" && npm run --silent check && npx vitest run)

echo "==> End-to-end tests"
(cd "$repo/webapp" && npm run --silent e2e)

echo "==> Shell and service tests"
ctest --test-dir "$repo/build" --output-on-failure -j"$(nproc)"
