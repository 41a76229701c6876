// "Energy Statistics": what one station consumed in all and the share of each energy state in
// it, texts that the core writes. Closing the window with its caption button or Escape tells the
// core, which forgets it, and the dialog deletes itself.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/HeldObjLink.h"

class NwObj;
class ObjLink;
class QLabel;

class KORVANT_UI_API CEnergyStatisticDialog : public CBaseDialog {
public:
    static constexpr int templateId = 3734;
    static constexpr int totalId = 3735;
    static constexpr int unitId = 3742;
    // The shares of the energy states, each beside its label.
    enum Share {
        working = 3736,
        settingUp = 3737,
        operational = 3738,
        failed = 3739,
        standby = 3740,
        off = 3741,
    };
    static constexpr int actionClosed = 23;

    // Holds a link of its own to the object.
    explicit CEnergyStatisticDialog(NwObj* object);

    int CreateDlg();
    ObjLink* getObjLink() const { return link_.get(); }
    QLabel* text(int id) const;

protected:
    // Escape closes the window as its caption button does.
    void reject() override { close(); }
    void closeEvent(QCloseEvent* event) override;

private:
    HeldObjLink link_;
};
