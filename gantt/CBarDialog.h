// The item dialog ("Item") of one bar: resource, order and part number shown, the operation,
// start, end, duration, lot size and layer edited, and the choice of the value edited besides
// the start: the end, the duration or the lot size. It only carries the controls; the bar fills
// and reads them.
#pragma once

#include "gantt/DateTimeEdits.h"
#include "gantt/ModelessDialog.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace gantt {

struct ItemEdit;

// A duration as days and a time of day.
struct DurationEdits {
    QLineEdit* days = nullptr;
    QLineEdit* time = nullptr;
};

class CBarDialog : public ModelessDialog {
public:
    CBarDialog();

    // Duration chosen: the end and lot-size edits disabled.
    void chooseEnd();
    void chooseDuration();
    void chooseLotSize();
    // Only start, end and duration stay for non-working time.
    void hideWorkFields();
    // What the fields hold, with the chosen value.
    ItemEdit edit() const;

    QLabel* resource() const { return resource_; }
    QLabel* orderNumber() const { return orderNumber_; }
    QLabel* partNumber() const { return partNumber_; }
    QLineEdit* operation() const { return operation_; }
    const DateTimeEdits& start() const { return start_; }
    const DateTimeEdits& end() const { return end_; }
    const DurationEdits& duration() const { return duration_; }
    QLineEdit* lotSize() const { return lotSize_; }
    QComboBox* layerList() const { return layers_; }
    QRadioButton* endChoice() const { return endChoice_; }
    QRadioButton* durationChoice() const { return durationChoice_; }
    QRadioButton* lotSizeChoice() const { return lotSizeChoice_; }

private:
    void choose(QRadioButton* choice);

    QLabel* resource_;
    QLabel* orderNumber_;
    QLabel* partNumber_;
    QLineEdit* operation_;
    DateTimeEdits start_, end_;
    DurationEdits duration_;
    QLineEdit* lotSize_;
    QComboBox* layers_;
    QRadioButton* endChoice_;
    QRadioButton* durationChoice_;
    QRadioButton* lotSizeChoice_;
    // What non-working time does not show: the captions with their fields.
    std::vector<QWidget*> workWidgets_;
};

} // namespace gantt
