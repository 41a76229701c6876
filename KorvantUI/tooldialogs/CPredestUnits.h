// The "Units" page of the preferences and model-settings dialog: the units in which values are
// shown, the currency, the size of a length unit, daylight saving time, the time scale and the
// length of a day. The core fills the unit lists and reads every control back.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

#include <array>

class QComboBox;
class QGroupBox;
class QLineEdit;

class KORVANT_UI_API CPredestUnits : public QWidget {
public:
    // Month, week, day and hour.
    using RuleFields = std::array<QLineEdit*, 4>;

    CPredestUnits();

    QComboBox* length;
    QComboBox* luUnit;
    QLineEdit* luFactor;
    QComboBox* speed;
    QComboBox* acceleration;
    QComboBox* mass;
    QComboBox* currency; // editable, at most three characters
    QGroupBox* dayLight; // checkable: enables the rule's fields
    RuleFields dayLightStart;
    RuleFields dayLightEnd;
    QLineEdit* timeScale;
    QLineEdit* hoursPerDay;
    QLineEdit* minutesPerHour;
    QLineEdit* secondsPerMinute;
};
