// A station's side of the "Times" page of its dialog: its four times with their distributions,
// a buffer's processing time as its dwell time, and when its recovery time starts.
#pragma once

class CTimes;
class MatCarrier;

class StationTimesPage {
public:
    static void fill(MatCarrier& carrier, CTimes& page);
    // Each time through its change; a refusal is shown and the other times still applied.
    static void apply(MatCarrier& carrier, CTimes& page);
};
