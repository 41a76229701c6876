/*
 * Builds the item dialog as one grid and keeps one of end, duration and lot size open for editing
 * beside the start. The constructor adds the rows from top to bottom and notes the controls that
 * non-working time hides. The radio buttons and the three public choosers all pass through choose,
 * which sets the marks and the enabled edits together. On the way back, edit hands over the raw
 * texts unchecked, so parsing and refusing them is left to the bar.
 */
#include "gantt/CBarDialog.h"

#include "gantt/Bar.h"
#include "gantt/GanttChart.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace gantt {

CBarDialog::CBarDialog() : ModelessDialog(QStringLiteral("Item")) {
    auto* grid = new QGridLayout;
    body()->addLayout(grid);
    // Both lambdas and the rows written out below advance this one counter, so the order of the
    // statements is the order on screen: the resource is row 0, the start row 4 and the layer row
    // 8.
    int row = 0;
    const auto shownRow = [&](const char* caption) {
        auto* label = new QLabel(QString::fromUtf8(caption), this);
        auto* value = new QLabel(this);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(label, row, 1);
        grid->addWidget(value, row, 2, 1, 2);
        workWidgets_.insert(workWidgets_.end(), {label, value});
        ++row;
        return value;
    };
    resource_ = shownRow("Resource:");
    orderNumber_ = shownRow("Order No.:");
    partNumber_ = shownRow("Part:");
    auto* operationCaption = new QLabel(QStringLiteral("Operation:"), this);
    operation_ = new QLineEdit(this);
    grid->addWidget(operationCaption, row, 1);
    grid->addWidget(operation_, row, 2, 1, 2);
    workWidgets_.insert(workWidgets_.end(), {operationCaption, operation_});
    ++row;

    // Column 0 holds the choice buttons, 1 the captions, 2 and 3 the two edits of a row.
    const auto editRow = [&](QRadioButton* choice, const char* caption) {
        // The start has no choice button, since it can be edited whichever value is chosen.
        if (choice)
            grid->addWidget(choice, row, 0);
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 1);
        DateTimeEdits edits{new QLineEdit(this), new QLineEdit(this)};
        grid->addWidget(edits.date, row, 2);
        grid->addWidget(edits.time, row, 3);
        ++row;
        return edits;
    };
    start_ = editRow(nullptr, "Start:");
    endChoice_ = new QRadioButton(this);
    end_ = editRow(endChoice_, "End:");
    durationChoice_ = new QRadioButton(this);
    grid->addWidget(durationChoice_, row, 0);
    grid->addWidget(new QLabel(QStringLiteral("Duration:"), this), row, 1);
    duration_ = {new QLineEdit(this), new QLineEdit(this)};
    // "Days" between the days and the time of the duration.
    auto* days = new QHBoxLayout;
    days->addWidget(duration_.days);
    days->addWidget(new QLabel(QStringLiteral("Days"), this));
    grid->addLayout(days, row, 2);
    grid->addWidget(duration_.time, row, 3);
    ++row;
    lotSizeChoice_ = new QRadioButton(this);
    auto* lotSizeCaption = new QLabel(QStringLiteral("Lotsize:"), this);
    lotSize_ = new QLineEdit(this);
    grid->addWidget(lotSizeChoice_, row, 0);
    grid->addWidget(lotSizeCaption, row, 1);
    grid->addWidget(lotSize_, row, 2);
    workWidgets_.insert(workWidgets_.end(), {lotSizeChoice_, lotSizeCaption, lotSize_});
    ++row;
    auto* layerCaption = new QLabel(QStringLiteral("Layer:"), this);
    layers_ = new QComboBox(this);
    // Layer 0 is not offered, so position 0 stands for layer 1, as ItemEdit::layerPosition
    // expects.
    for (int layer = 1; layer <= GanttChart::layerCount; ++layer)
        layers_->addItem(QString::number(layer));
    grid->addWidget(layerCaption, row, 1);
    grid->addWidget(layers_, row, 2);
    workWidgets_.insert(workWidgets_.end(), {layerCaption, layers_});

    // setChecked does not emit clicked, so choose can set the buttons without being called again.
    connect(endChoice_, &QRadioButton::clicked, this, &CBarDialog::chooseEnd);
    connect(durationChoice_, &QRadioButton::clicked, this, &CBarDialog::chooseDuration);
    connect(lotSizeChoice_, &QRadioButton::clicked, this, &CBarDialog::chooseLotSize);
    // Comes last because choose reaches the edits of all three values, which must exist by now.
    chooseDuration();
}

// After a click Qt has already moved the mark; the loop matters for calls from code. Disabled
// edits keep their text, and edit still returns it.
void CBarDialog::choose(QRadioButton* choice) {
    for (QRadioButton* button : {endChoice_, durationChoice_, lotSizeChoice_})
        button->setChecked(button == choice);
    end_.setEnabled(choice == endChoice_);
    duration_.days->setEnabled(choice == durationChoice_);
    duration_.time->setEnabled(choice == durationChoice_);
    lotSize_->setEnabled(choice == lotSizeChoice_);
}

void CBarDialog::chooseEnd() {
    choose(endChoice_);
}

void CBarDialog::chooseDuration() {
    choose(durationChoice_);
}

void CBarDialog::chooseLotSize() {
    choose(lotSizeChoice_);
}

// The choice itself stays as it is, and edit still reads the hidden fields.
void CBarDialog::hideWorkFields() {
    for (QWidget* widget : workWidgets_)
        widget->hide();
}

ItemEdit CBarDialog::edit() const {
    ItemEdit edit;
    edit.startDate = start_.date->text().toStdString();
    edit.startTime = start_.time->text().toStdString();
    edit.endDate = end_.date->text().toStdString();
    edit.endTime = end_.time->text().toStdString();
    edit.durationDays = duration_.days->text().toStdString();
    edit.durationTime = duration_.time->text().toStdString();
    edit.lotSize = lotSize_->text().toStdString();
    // The duration is the fallback when neither of the other two is checked, matching the default
    // in ItemEdit.
    edit.choice = endChoice_->isChecked()       ? ItemEdit::endChosen
                  : lotSizeChoice_->isChecked() ? ItemEdit::lotSizeChosen
                                                : ItemEdit::durationChosen;
    edit.operation = operation_->text().toStdString();
    edit.layerPosition = layers_->currentIndex();
    return edit;
}

} // namespace gantt
