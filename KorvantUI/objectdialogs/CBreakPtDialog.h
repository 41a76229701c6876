// "Breakpoint": the edit dialog of one breakpoint of an event controller. The core fills it
// and takes what it holds on OK; Cancel drops a breakpoint made for it. It keeps no model data.
#pragma once

#include "KorvantCore/api/BreakpointFields.h"
#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <functional>

class ObjLink;
class QComboBox;
class QLineEdit;

class KORVANT_UI_API CBreakPtDialog : public CBaseDialog {
public:
    static constexpr int templateId = 1612;
    static constexpr int receiverId = 3601;
    static constexpr int senderId = 3602;
    static constexpr int startTimeId = 3603;
    static constexpr int stopTimeId = 3604;
    static constexpr int typeId = 3605;
    static constexpr int conditionId = 3606;
    static constexpr int traceFileId = 3607;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    // The link stays the caller's; `closed` runs once OK or Cancel has reached the core.
    CBreakPtDialog(ObjLink* link, std::function<void()> closed, QWidget* parent = nullptr);
    ~CBreakPtDialog() override;

    // The fields of the breakpoint the core's edit form holds: false when it holds none.
    bool fill();
    void OnOK();
    void OnCancel();
    // The core closed its edit form on its own: the dialog hides without answering.
    void dismiss();
    bool isOpen() const { return open_; }

    QLineEdit& field(int id) const;
    QComboBox& typeBox() const { return *type_; }

protected:
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    void finish(int operation);

    ObjLink* link_;
    std::function<void()> closed_;
    QComboBox* type_;
    BreakpointFields fields_;
    bool open_ = false;
};
