// A station's side of the "Attributes" page of its dialog, for the stations whose page shows
// only material-flow settings: a machine's columns and rows, a store's columns, rows and
// height, a buffer's capacity and whether its units accumulate, and an input/output buffer's
// capacity, order and fill-level display. A refused change says why and leaves the station as
// it was.
#pragma once

class BlockDialog;
class MatCarrier;

class StationAttributesPage {
public:
    static void fill(MatCarrier& carrier, BlockDialog& dialog);
    static void apply(MatCarrier& carrier, BlockDialog& dialog);
};
