// The tabbed dialog of material-flow building blocks, with the header controls each may carry:
// the "Failed" button, the shift state, and the entrance and exit locks. Controls of the
// entrance and exit that these blocks do not have are hidden on their Controls pages.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

#include <memory>

class CheckChCtrl;
class QComboBox;
class QAbstractButton;

class KORVANT_UI_API CVtxd_KV_MatFlowDlg : public CVtxd_PropertySheetDlg {
public:
    static constexpr int failedId = 1723;
    static constexpr int shiftStateId = 3051;
    static constexpr int entranceLockedId = 1591;
    static constexpr int exitLockedId = 1601;

    ~CVtxd_KV_MatFlowDlg() override;

    bool isFailedVisible() const { return control(failedId) != nullptr; }
    bool isShiftStateVisible() const { return control(shiftStateId) != nullptr; }
    bool isEntranceLockedVisible() const { return entranceLocked_ != nullptr; }
    bool isExitLockedVisible() const { return exitLocked_ != nullptr; }
    // The "Failed" check box, or null.
    QAbstractButton* failedButton() const;
    QComboBox* shiftState() const;
    CheckChCtrl* entranceLocked() const { return entranceLocked_.get(); }
    CheckChCtrl* exitLocked() const { return exitLocked_.get(); }

protected:
    CVtxd_KV_MatFlowDlg(int templateId, ObjLink* link);
    void OnInitDialog() override;

private:
    std::unique_ptr<CheckChCtrl> makeLock(int id);
    void hideBlockControls();

    std::unique_ptr<CheckChCtrl> entranceLocked_;
    std::unique_ptr<CheckChCtrl> exitLocked_;
};
