// A station's entrance and exit locks in the header of its dialog, where the dialog shows
// them: filled from the station and applied back.
#pragma once

class CVtxd_KV_MatFlowDlg;
class MatCarrier;

class StationLocks {
public:
    static void fill(const MatCarrier& carrier, CVtxd_KV_MatFlowDlg& dialog);
    static void apply(MatCarrier& carrier, CVtxd_KV_MatFlowDlg& dialog);
};
