/*
 * Builds the three pages of the settings sheet and leaves the fields empty and the buttons
 * unchecked for the holder to fill. The unit choices come from two tables: addUnitButtons turns
 * each row into a radio button whose id in its group is the unit. The checked id of a group is
 * therefore the chosen unit, and selectUnit sets it.
 */
#include "gantt/CDisplaySettingsDialog.h"

#include "gantt/TimeScale.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gantt {

// The table order is the order on the page. Units must differ within a table, and none may be -1,
// for which QButtonGroup assigns an id of its own.
const std::array<CDisplaySettingsDialog::UnitButton, 6> CDisplaySettingsDialog::gridButtons{
    {{"Automatic", automaticUnit},
     {"Minutes", minuteUnit},
     {"Hours", hourUnit},
     {"Days", dayUnit},
     {"Weeks", weekUnit},
     {"Months", monthUnit}}};
const std::array<CDisplaySettingsDialog::UnitButton, 4> CDisplaySettingsDialog::snapButtons{
    {{"Seconds", secondUnit}, {"Minutes", minuteUnit}, {"Hours", hourUnit}, {"Days", dayUnit}}};

namespace {

QButtonGroup* addUnitButtons(std::span<const CDisplaySettingsDialog::UnitButton> buttons,
                             const QString& caption, QWidget* page, QLayout& layout) {
    auto* box = new QGroupBox(caption, page);
    auto* column = new QVBoxLayout(box);
    // The box owns the group and the page owns the box, so the returned pointer is valid as long
    // as they are.
    auto* group = new QButtonGroup(box);
    for (const CDisplaySettingsDialog::UnitButton& row : buttons) {
        auto* button = new QRadioButton(QString::fromUtf8(row.caption), box);
        group->addButton(button, row.unit);
        column->addWidget(button);
    }
    layout.addWidget(box);
    return group;
}

} // namespace

void selectUnit(QButtonGroup& group, int unit) {
    // An exclusive group refuses to uncheck its checked button, so a unit without a button would
    // leave the old choice standing. With exclusivity off, weekUnit on the snap group leaves no
    // button checked.
    group.setExclusive(false);
    for (QAbstractButton* button : group.buttons())
        button->setChecked(group.id(button) == unit);
    group.setExclusive(true);
}

CDisplaySettingsDialog::CDisplaySettingsDialog()
    : ModelessDialog(QStringLiteral("Display Settings")), pages_(new QTabWidget(this)) {
    body()->addWidget(pages_);

    auto* diagram = new QWidget(pages_);
    auto* form = new QFormLayout(diagram);
    numberWidth_ = new QLineEdit(diagram);
    nameWidth_ = new QLineEdit(diagram);
    tableFontSize_ = new QLineEdit(diagram);
    barFontSize_ = new QLineEdit(diagram);
    form->addRow(QStringLiteral("Numbering:"), numberWidth_);
    form->addRow(QStringLiteral("Naming:"), nameWidth_);
    form->addRow(QStringLiteral("Table section:"), tableFontSize_);
    form->addRow(QStringLiteral("Bars:"), barFontSize_);
    fitTextIntoBar_ = new QCheckBox(QStringLiteral("Fit to size of bar"), diagram);
    form->addRow(fitTextIntoBar_);
    pages_->addTab(diagram, QStringLiteral("Diagram"));

    auto* grid = new QWidget(pages_);
    auto* gridLayout = new QHBoxLayout(grid);
    gridGroup_ = addUnitButtons(gridButtons, QStringLiteral("Grid"), grid, *gridLayout);
    snapGroup_ = addUnitButtons(snapButtons, QStringLiteral("Align to"), grid, *gridLayout);
    pages_->addTab(grid, QStringLiteral("Grid"));

    auto* mark = new QWidget(pages_);
    auto* markGrid = new QGridLayout(mark);
    // These two are in no button group; they exclude each other because radio buttons with the
    // same parent do so by default.
    realTime_ = new QRadioButton(QStringLiteral("Realtime"), mark);
    pointInTime_ = new QRadioButton(QStringLiteral("Point in time:"), mark);
    markGrid->addWidget(realTime_, 0, 0, 1, 3);
    markGrid->addWidget(pointInTime_, 1, 0, 1, 3);
    timeMark_ = {new QLineEdit(mark), new QLineEdit(mark)};
    markGrid->addWidget(timeMark_.date, 2, 1);
    markGrid->addWidget(timeMark_.time, 2, 2);
    // The empty row takes the spare height, which keeps the controls at the top.
    markGrid->setRowStretch(3, 1);
    pages_->addTab(mark, QStringLiteral("Time mark"));
}

} // namespace gantt
