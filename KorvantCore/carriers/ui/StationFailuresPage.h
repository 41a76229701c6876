// A station's side of the "Failures" page of its dialog: whether its failures are active and a
// grid row per failure profile, filled from the station and applied back, and the page's
// "New..." and "Delete".
#pragma once

class CFailuresList;
class CVtxd_KV_MatFlowDlg;
class EventCtl;
class FailureManager;
class MatCarrier;
class NwObj;

class StationFailuresPage {
public:
    static void fill(const MatCarrier& carrier, CFailuresList& page);
    // The header's "Failed" shows whether the station is failed; a change begins or ends its
    // failed state now.
    static void showFailed(const MatCarrier& carrier, CVtxd_KV_MatFlowDlg& dialog);
    static void applyFailed(MatCarrier& carrier, CVtxd_KV_MatFlowDlg& dialog);
    // The switch and each row's active state; a row whose state the user left is not touched.
    static void apply(MatCarrier& carrier, CFailuresList& page);
    // A failure with a unique default name, shown in a new row, selected, and its dialog
    // opened as a new profile's.
    static void addFailure(MatCarrier& carrier, CFailuresList& page);
    // The dialog of the selected row's failure.
    static void editSelected(MatCarrier& carrier, CFailuresList& page);
    // The failure of the selected row, unless the origin's profile is inherited.
    static void deleteSelected(MatCarrier& carrier, CFailuresList& page);

    // The same for an object whose failure profiles are its own (a transporter): the rows, their
    // active states, the header's "Failed" and the page's buttons.
    static void fillRows(const FailureManager& failures, CFailuresList& page);
    static void applyRows(FailureManager& failures, CFailuresList& page);
    static void showFailed(const FailureManager& failures, CVtxd_KV_MatFlowDlg& dialog);
    static void applyFailed(FailureManager& failures, EventCtl* controller,
                            CVtxd_KV_MatFlowDlg& dialog);
    static void addFailure(FailureManager& failures, NwObj& owner, CFailuresList& page);
    static void editSelected(FailureManager& failures, NwObj& owner, CFailuresList& page);
    static void deleteSelected(FailureManager& failures, CFailuresList& page);
    // All of that at once for such an object: the header's "Failed", and on the page, when the
    // dialog has one, whether the failures are active (written as the owner's "FailureActive",
    // so that a refusal is shown) and the rows.
    static void fillOwn(const FailureManager& failures, const NwObj& owner,
                        CVtxd_KV_MatFlowDlg& dialog, CFailuresList* page);
    static void applyOwn(FailureManager& failures, NwObj& owner, CVtxd_KV_MatFlowDlg& dialog,
                         CFailuresList* page);
    // The page's button of the action, when it is one; false for another action.
    static bool onOwnAction(FailureManager& failures, NwObj& owner, int code, CFailuresList* page);
};
