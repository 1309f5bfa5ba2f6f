#!/usr/bin/env bash
# Installs what is missing, builds, and starts the editor on the user's display.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$here/scripts/setup.sh"
bash "$here/scripts/build.sh"
exec "${TARNWICK_BUILD:-$here/build}/tarnwick"
