// "Failure": one failure profile of an object, edited in a modeless window: its name, whether
// it is active and failed now, when failures start and stop, and either its interval and
// duration or its availability with the mean time to repair. The core fills and reads the
// controls; the dialog sends its buttons' codes through the facade and deletes itself when
// closed. At most one is open for an object's profile.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/ComboEditChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/framework/HeldObjLink.h"

#include <QString>

#include <string>

class NwObj;
class ObjLink;
class QAbstractButton;
class QLineEdit;

class KORVANT_UI_API CFailureDialog : public CBaseDialog {
public:
    static constexpr int templateId = 3314;
    static constexpr int nameId = 3375;
    static constexpr int failedId = 1723;
    static constexpr int activeId = 3376;
    static constexpr int hintId = 1666;
    static constexpr int startId = 1624;
    static constexpr int stopId = 1625;
    static constexpr int intervalId = 1626;
    static constexpr int durationId = 1627;
    static constexpr int availabilityFormId = 3001;
    static constexpr int availabilityLabelId = 3008;
    static constexpr int availabilityId = 3010;
    static constexpr int mttrLabelId = 3009;
    static constexpr int mttrId = 3011;
    static constexpr int mttrHintId = 3334;
    static constexpr int intervalLabelId = 1657;
    static constexpr int durationLabelId = 3007;
    static constexpr int modeId = 1628;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    static constexpr int applyId = 1568;
    // The codes sent through the facade.
    static constexpr int actionApply = -2;
    static constexpr int actionFill = -3;
    static constexpr int actionClose = -4;
    static constexpr int actionRemoveNew = 447;

    // Made modeless from its template and centred: the dialog, or null when its window cannot
    // be made.
    static CFailureDialog* open(NwObj* object, unsigned index, bool isNew);
    static CFailureDialog* findDialog(NwObj* object, unsigned index);
    // The object's profile at the index is gone: its dialog closes without a word to the core,
    // the dialogs of the later profiles follow them down the list.
    static void profileRemoved(NwObj* object, unsigned index);
    // The object's profiles at the two indices changed places: their dialogs follow them.
    static void profilesSwapped(NwObj* object, unsigned first, unsigned second);

    ObjLink* getObjLink() const { return link_.get(); }
    unsigned getIndex() const { return index_; }
    // The profile was made for this dialog and no OK or Apply took it yet.
    bool isNew() const { return new_; }

    // The availability with "%.15g" and the text; `changed` is the change flag of both.
    void setAvailabilityAndMTTR(double percent, const std::string& mttr, bool changed);
    // The availability as a fraction and the text; true for a new profile, else whether either
    // text differs from what was written.
    bool getAvailabilityAndMTTR(double& availability, std::string& mttr);
    // Whether availability and MTTR are set here.
    bool getChAvailability() const { return mttr.ChangeCtrl::GetChangeFlag(); }
    // The availability fields or the interval and duration, by the availability box.
    void OnAvailabilityParamsClick();

    void OnOK();
    void OnCancel();
    void OnApply();

    QLineEdit* name() const;
    QAbstractButton* failed() const;
    QLineEdit* availabilityPercent() const;

    CheckChCtrl active;
    ComboEditChCtrl start;
    ComboEditChCtrl stop;
    ComboEditChCtrl interval;
    ComboEditChCtrl duration;
    CheckChCtrl availabilityForm;
    EditChCtrl mttr;
    ComboChCtrl mode;

protected:
    void OnInitDialog() override;
    // Enter confirms and Escape cancels, as the buttons do.
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }
    // The caption's close button cancels.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CFailureDialog(NwObj* object, unsigned index, bool isNew);
    void send(int code);
    // Cancel's steps: -4, 447 for a new profile, and the dialog goes.
    void finish();
    void showHint(ComboEditChCtrl* field);

    HeldObjLink link_;
    unsigned index_;
    bool new_;
    bool closing_ = false;
    QString writtenAvailability_;
    QString writtenMttr_;
};
