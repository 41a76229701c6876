// The project settings sheet ("Project"): the pages Period, Plausibility and Comment. It only
// carries the controls; its holder, Predest, fills and reads them.
#pragma once

#include "gantt/DateTimeEdits.h"
#include "gantt/ModelessDialog.h"

class QCheckBox;
class QLineEdit;
class QGroupBox;
class QLabel;
class QTabWidget;

namespace gantt {

class CPredestDialog : public ModelessDialog {
public:
    CPredestDialog();

    QTabWidget* pages() const { return pages_; }
    const DateTimeEdits& periodStart() const { return periodStart_; }
    const DateTimeEdits& periodEnd() const { return periodEnd_; }
    QLabel* durationDays() const { return durationDays_; }
    QLabel* durationTime() const { return durationTime_; }
    // The daylight-saving times are carried but not shown.
    QGroupBox* daylightSavingGroup() const { return daylightSaving_; }
    const DateTimeEdits& daylightSavingStart() const { return daylightSavingStart_; }
    const DateTimeEdits& daylightSavingEnd() const { return daylightSavingEnd_; }
    QCheckBox* byResource() const { return byResource_; }
    QCheckBox* byOrder() const { return byOrder_; }
    QCheckBox* automaticCheck() const { return automaticCheck_; }
    QLineEdit* comment() const { return comment_; }

private:
    QTabWidget* pages_;
    DateTimeEdits periodStart_, periodEnd_;
    QLabel* durationDays_;
    QLabel* durationTime_;
    QGroupBox* daylightSaving_;
    DateTimeEdits daylightSavingStart_, daylightSavingEnd_;
    QCheckBox* byResource_;
    QCheckBox* byOrder_;
    QCheckBox* automaticCheck_;
    QLineEdit* comment_;
};

} // namespace gantt
