// A station's side of the "Controls" page of its dialog: the paths of its entrance, exit,
// set-up and pull controls and when the entrance and exit controls run, each with its inherit
// state.
#pragma once

class CControls;
class MatCarrier;

class StationControlsPage {
public:
    static void fill(const MatCarrier& carrier, CControls& page);
    static void apply(MatCarrier& carrier, CControls& page);
};
