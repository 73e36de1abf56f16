#!/usr/bin/env bash
# Sets up, builds and runs every test. Usage: scripts/test.sh [asan|debug|release]
# The default is the sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer): one build that
# finds memory and undefined-behaviour faults as well as failing tests. `debug` builds faster.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-asan}"
scripts/setup.sh "$preset"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
ctest --test-dir "build/$preset" --output-on-failure -j "${BP_JOBS:-$(nproc)}" --timeout 300
