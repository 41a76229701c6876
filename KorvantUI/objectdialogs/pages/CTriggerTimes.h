// The times page of a trigger's dialog: Active, whether the value table starts at a date or at
// a time with that reference, the active interval, Periodic and the period length, each with
// its inherit state. Picking the kind of start shows the date or the time box.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

#include <QString>

class QLabel;

class KORVANT_UI_API CTriggerTimes : public CBasePropertyPage {
public:
    static constexpr int templateId = 1541;
    static constexpr int activeId = 5401;
    static constexpr int absoluteId = 5402;
    static constexpr int referenceLabelId = 5403;
    static constexpr int referenceDateId = 5404;
    static constexpr int referenceTimeId = 5405;
    static constexpr int activeIntervalId = 5406;
    static constexpr int periodicId = 5407;
    static constexpr int periodLengthId = 5408;

    CTriggerTimes();

    // The label's texts for a start at a date and at a time.
    void setReferenceLabels(const QString& date, const QString& time);
    // The date box and its label when absolute, else the time box and its label.
    void showAbsolute(bool absolute);
    QLabel* referenceLabel() const;

    CheckChCtrl active;
    // Entry 0 a relative start time, entry 1 an absolute start date.
    ComboChCtrl absolute;
    EditChCtrl referenceDate;
    EditChCtrl referenceTime;
    EditChCtrl activeInterval;
    CheckChCtrl periodic;
    EditChCtrl periodLength;

protected:
    bool OnInitDialog() override;

private:
    QString dateLabel_;
    QString timeLabel_;
};
