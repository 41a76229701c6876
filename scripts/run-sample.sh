#!/usr/bin/env bash
# The main job: set-up, the optimised build, the sample model built as a user would build it,
# and its run without windows to the end of its simulation, where its "endsim" method prints
# the statistics and ends the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
mkdir -p build/sample
build/release/samples/BuildSampleModel build/sample/sample.tolv
exec build/release/Korvant14/Korvant14 build/sample/sample.tolv -m .Models.Frame -NoMessageBox
