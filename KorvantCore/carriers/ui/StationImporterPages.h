// A station's side of the sub-pages of its dialog's importer page: for the processing, set-up
// and failure importers, whether each is active, whether it may be interrupted, its priority,
// whether it releases everything when one service fails and its broker, each with its own
// state. The controls and the services table are not the station's yet: their fields keep
// what they show.
#pragma once

class BlockDialog;
class Node;

class StationImporterPages {
public:
    static void fill(Node& station, BlockDialog& dialog);
    static void apply(Node& station, BlockDialog& dialog);
};
