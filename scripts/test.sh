#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: scripts/test.sh [debug|release|asan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
scripts/setup.sh "$preset"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
ctest --test-dir "build/$preset" --output-on-failure -j "${BP_JOBS:-$(nproc)}" --timeout 300
