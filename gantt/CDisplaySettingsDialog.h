// The display settings sheet ("Display Settings"): the pages Diagram, Grid and Time mark. It
// only carries the controls; its holder, DisplayPredest, fills and reads them.
#pragma once

#include "gantt/DateTimeEdits.h"
#include "gantt/ModelessDialog.h"

#include <array>
#include <span>

class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace gantt {

class CDisplaySettingsDialog : public ModelessDialog {
public:
    // The grid buttons "Automatic" to "Months" and the "Align to" buttons "Seconds" to "Days"
    // with the units they stand for.
    struct UnitButton {
        const char* caption;
        int unit;
    };
    static const std::array<UnitButton, 6> gridButtons;
    static const std::array<UnitButton, 4> snapButtons;

    CDisplaySettingsDialog();

    QTabWidget* pages() const { return pages_; }
    QLineEdit* numberWidth() const { return numberWidth_; }
    QLineEdit* nameWidth() const { return nameWidth_; }
    QLineEdit* tableFontSize() const { return tableFontSize_; }
    QLineEdit* barFontSize() const { return barFontSize_; }
    QCheckBox* fitTextIntoBar() const { return fitTextIntoBar_; }
    // Ids are the units.
    QButtonGroup* gridGroup() const { return gridGroup_; }
    QButtonGroup* snapGroup() const { return snapGroup_; }
    QRadioButton* realTime() const { return realTime_; }
    QRadioButton* pointInTime() const { return pointInTime_; }
    const DateTimeEdits& timeMark() const { return timeMark_; }

private:
    QTabWidget* pages_;
    QLineEdit* numberWidth_;
    QLineEdit* nameWidth_;
    QLineEdit* tableFontSize_;
    QLineEdit* barFontSize_;
    QCheckBox* fitTextIntoBar_;
    QButtonGroup* gridGroup_;
    QButtonGroup* snapGroup_;
    QRadioButton* realTime_;
    QRadioButton* pointInTime_;
    DateTimeEdits timeMark_;
};

// Unchecks every button of the group, then checks the one whose id is the unit (none for
// another unit).
void selectUnit(QButtonGroup& group, int unit);

} // namespace gantt
