#!/usr/bin/env bash
# Sets up a fresh Debian machine where needed, builds, and runs the installer under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
echo "Built. The installer's window is not written yet, so there is nothing to run;"
echo "bash scripts/test.sh runs the tests of its logic."
