#!/usr/bin/env bash
# The main window as a user first sees it, with the sample model open, its run started by -m and
# its frame ".Models.Frame" opened by a method text, photographed on a virtual screen of
# 1600 x 1000 pixels: build/screenshot.png. The sample is built to run in real time, a
# hundred simulated seconds a second, so that the method text (which runs once the model is
# open, a pass after the run has begun) halts it with a breakpoint on the first event from 100 s
# on: the station finishing its second part at 110 s, a second after the start and before the
# picture is taken. The picture thus shows the part on the station whatever the speed of the
# machine, and the run stays open (its end would run "endsim", which ends the program). The program starts with settings of its own, so the picture shows the first start's
# layout.
# With the argument "vehicle" the sample has a transporter class and a track as well; the method
# text places a transporter on the track and opens its dialog instead of the frame:
# build/screenshot-vehicle.png. With "unit" the method text opens the dialog of the unit class
# ".Part" instead: build/screenshot-unit.png. With "3d" it opens the model's 3D view (the frame in a
# 3D window beside the 2D one): build/screenshot-3d.png. With "icons" it opens the icon editor on
# the station: build/screenshot-icons.png. With "start" the program starts without a
# model and shows its start page, the sample listed as the model opened last:
# build/screenshot-start.png. With "controller" it opens the event controller's dialog:
# build/screenshot-controller.png.
set -euo pipefail
cd "$(dirname "$0")/.."

variant=${1:-}
if [[ -n $variant && $variant != vehicle && $variant != unit && $variant != 3d &&
    $variant != start && $variant != icons && $variant != controller ]]; then
    echo "usage: $0 [vehicle|unit|3d|start|icons|controller]" >&2
    exit 2
fi
bash scripts/build.sh
mkdir -p build/sample
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
if [[ $variant == start ]]; then
    model=build/sample/screenshot-start.tolv
    picture=build/screenshot-start.png
    build/release/samples/BuildSampleModel "$model"
    opened=
    # The sample was the model opened last, before a model file that is gone since.
    mkdir -p "$settings/config/registry"
    cat >"$settings/config/registry/HKEY_CURRENT_USER.txt" <<REGISTRY
korvant-registry 1
key "SOFTWARE" "Quandrel" "Quandrel Korvant 14.0" "Recent File List"
string "File1" "$(realpath "$model")"
string "File2" "$(realpath build/sample)/Removed Line.tolv"
REGISTRY
elif [[ $variant == vehicle ]]; then
    model=build/sample/screenshot-vehicle.tolv
    picture=build/screenshot-vehicle.png
    build/release/samples/BuildSampleModel -realtime 100 -transporter "$model"
    opened='.Transporter.create(.Models.Frame.Track)
.Models.Frame.Track.cont.openDialog'
elif [[ $variant == unit ]]; then
    model=build/sample/screenshot-unit.tolv
    picture=build/screenshot-unit.png
    build/release/samples/BuildSampleModel -realtime 100 "$model"
    opened=.Part.openDialog
elif [[ $variant == icons ]]; then
    model=build/sample/screenshot-icons.tolv
    picture=build/screenshot-icons.png
    build/release/samples/BuildSampleModel -realtime 100 "$model"
    opened=.Models.Frame.Station.openImg
elif [[ $variant == controller ]]; then
    model=build/sample/screenshot-controller.tolv
    picture=build/screenshot-controller.png
    build/release/samples/BuildSampleModel -realtime 100 "$model"
    opened=.Models.Frame.EventController.openDialog
elif [[ $variant == 3d ]]; then
    model=build/sample/screenshot-3d.tolv
    picture=build/screenshot-3d.png
    build/release/samples/BuildSampleModel -realtime 100 "$model"
    opened='.Models.Frame.openDialog
.Models.Frame.CreateIn3D := true
open3D
.Models.Frame._3D.openWindow'
else
    model=build/sample/screenshot.tolv
    picture=build/screenshot.png
    build/release/samples/BuildSampleModel -realtime 100 "$model"
    opened=.Models.Frame.openDialog
fi
cat >"$settings/open-frame.txt" <<TEXT
.Models.Frame.EventController.setBreakpointStartTime(1, 100)
.Models.Frame.EventController.BreakpointsActive := true
$opened
TEXT
# The server picks a free display itself and reports its number (-displayfd), so runs beside
# other virtual screens on the machine never race for one; -noreset keeps it from resetting
# when a probe of ours disconnects as the last client, which would drop the program connecting
# in that moment.
displayfile="$settings/display"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp -noreset 3>"$displayfile" 2>"$settings/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null; rm -rf "$settings"' EXIT
for _ in $(seq 120); do
    [[ -s $displayfile ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.25
done
if [[ ! -s $displayfile ]]; then
    echo "The virtual screen did not start:" >&2
    cat "$settings/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$displayfile")"
if [[ $variant == start ]]; then
    KORVANT_CONFIG_DIR="$settings/config" XDG_STATE_HOME="$settings/state" \
        build/release/Korvant14/Korvant14 &
else
    KORVANT_CONFIG_DIR="$settings/config" XDG_STATE_HOME="$settings/state" \
        build/release/Korvant14/Korvant14 "$model" -m .Models.Frame -e "$settings/open-frame.txt" &
fi
program=$!
# Up to half a minute for the window of that title to appear (import waits for a click where it
# finds none), then a moment to draw it. The virtual screen has no window manager, so no title
# bar is drawn: the title is the name the window is found by.
found=
for _ in $(seq 60); do
    if timeout 2 import -silent -window "Quandrel Korvant 14" null: 2>/dev/null; then
        found=yes
        break
    fi
    kill -0 "$program" 2>/dev/null || break
    sleep 0.5
done
if [[ -z $found ]]; then
    echo "The main window did not appear." >&2
    kill "$program" 2>/dev/null
    exit 1
fi
echo "window: Quandrel Korvant 14"
sleep 2
import -window root "$picture"
kill "$program"
wait "$program" || true
echo "$picture"
