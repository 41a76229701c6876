// A station's side of the sub-pages of its dialog's importer page: whether set-up and
// processing share one importer, and for the processing, set-up and failure importers whether
// each is active, whether it may be interrupted, its priority,
// whether it releases everything when one service fails, its broker and its request, receive
// and release controls, each with its own state, and the services each asks for, edited in a
// table of their own.
#pragma once

class BlockDialog;
class CExitBehavior;
class Node;

class StationImporterPages {
public:
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;

    static void fill(Node& station, BlockDialog& dialog);
    static void apply(Node& station, BlockDialog& dialog);
    // A page's Services button or its inherit button; closing the dialog drops the tables
    // being edited. True when the code was a page's.
    static bool onAction(Node& station, int code, BlockDialog& dialog);
    // The Exit page's buttons, fill and apply for the services of the station's transport
    // importer, when it has one.
    static void onExitPageEvent(Node& station, int code, CExitBehavior& page);
};
