#!/usr/bin/env bash
# Sets up, builds and plays. Extra arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
exec build/release/app/blockpuzzle --headless --seconds 3 "$@"
