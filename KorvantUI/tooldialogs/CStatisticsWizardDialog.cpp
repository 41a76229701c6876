/*
 * Builds its controls from a compile-time table of template rows, fills them from the settings
 * members and writes the members back on OK. The order in the constructor matters: the template is
 * built first because box and combo look the controls up by id, then showSettings fills them, then
 * the signals are connected. A click or choice in the settings goes through madeOwn, and a choice
 * of statistics type also switches the sort list. The class table is shared with the caller, so
 * OnOK changes the caller's own entries, while Cancel leaves members and table as they were.
 */
#include "KorvantUI/tooldialogs/CStatisticsWizardDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QString>

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

using Kind = DialogControlKind;
using Wizard = CStatisticsWizardDialog;

constexpr int classColumnX[2] = {14, 90};
constexpr int classTop = 19;
constexpr int classStep = 12;
constexpr int classRowsPerColumn = 10;

// The class boxes in two columns of the "Class" group, then the other controls.
constexpr std::array<DialogControlRow, 34> wizardRows = [] {
    std::array<DialogControlRow, 34> rows{};
    std::size_t at = 0;
    rows[at++] = {0, Kind::groupBox, 0, 7, 7, 162, 140, u"Class"};
    for (std::size_t i = 0; i < Wizard::classBoxIds.size(); ++i) {
        // The first ten ids fill the left column from the top, the rest the right one. Index 12
        // gives column 1 and row 2, so its box stands at x 90 and y 19 + 2 * 12 = 43. The order of
        // classBoxIds thus decides where a box appears. These rows carry no text, since
        // showSettings sets the captions.
        const int column = static_cast<int>(i) / classRowsPerColumn;
        const int row = static_cast<int>(i) % classRowsPerColumn;
        rows[at++] = {Wizard::classBoxIds[i],
                      Kind::checkBox,
                      0,
                      classColumnX[column],
                      classTop + row * classStep,
                      72,
                      10};
    }
    rows[at++] = {0, Kind::groupBox, 0, 176, 7, 84, 52, u"Resource types"};
    rows[at++] = {Wizard::productionId, Kind::checkBox, 0, 183, 19, 72, 10, u"Production"};
    rows[at++] = {Wizard::transportId, Kind::checkBox, 0, 183, 31, 72, 10, u"Transport"};
    rows[at++] = {Wizard::storageId, Kind::checkBox, 0, 183, 43, 72, 10, u"Storage"};
    rows[at++] = {0, Kind::staticText, 0, 176, 66, 84, 8, u"Statistics type:"};
    rows[at++] = {Wizard::statisticsTypeId, Kind::comboBox, 0, 176, 76, 84, 14};
    rows[at++] = {0, Kind::staticText, 0, 176, 96, 84, 8, u"Sort criterion:"};
    // Both sort lists take the same place; one is shown at a time.
    rows[at++] = {Wizard::resourceSortId, Kind::comboBox, 0, 176, 106, 84, 14};
    rows[at++] = {Wizard::energySortId, Kind::comboBox, 0, 176, 106, 84, 14};
    rows[at++] = {Wizard::includeSubframesId, Kind::checkBox, 0, 176, 126, 84, 10,
                  u"Include &subframes"};
    rows[at++] = {Wizard::reapplyAtInitId, Kind::checkBox, 0, 176, 138, 84, 10, u"Reapply at Init"};
    rows[at++] = {0, Kind::staticText, 0, 22, 156, 100, 8, u"Inherit settings"};
    rows[at++] = {Wizard::okId, Kind::button, 0, 156, 172, 50, 14, u"OK"};
    rows[at++] = {Wizard::cancelId, Kind::button, 0, 210, 172, 50, 14, u"Cancel"};
    // Every row is filled: a miscount does not compile.
    if (at != rows.size())
        throw "the rows do not fill the template";
    return rows;
}();
constexpr DialogTemplate wizardLayout{Wizard::templateId, 0, 267, 193, wizardRows};
// Where the inherit button stands, left of its text.
constexpr int inheritX = 7, inheritY = 155, inheritSide = 10;

constexpr unsigned productionBit = 1, transportBit = 2, storageBit = 4;

} // namespace

// A null class table counts as empty and a negative count as zero, so the loops over the entries
// need no check of their own. The table is kept by pointer and must stay alive until the dialog is
// done with it.
CStatisticsWizardDialog::CStatisticsWizardDialog(ClassInfo* classes, int count, int sortCriterion,
                                                 int statisticsType, bool inherit,
                                                 bool reapplyAtInit, bool includeSubframes,
                                                 unsigned resourceTypes)
    : CBaseDialog(nullptr), classes(classes), count(classes ? std::max(count, 0) : 0),
      sortCriterion(sortCriterion), statisticsType(statisticsType), inherit(inherit),
      reapplyAtInit(reapplyAtInit), includeSubframes(includeSubframes),
      resourceTypes(resourceTypes), inheritButton_(this) {
    setWindowTitle(QStringLiteral("Statistics Wizard"));
    DialogTemplates::add(wizardLayout);
    DialogTemplates::build(wizardLayout, *this);
    DialogTemplates::setControlId(inheritButton_, inheritId);
    // The inherit button is a member and not a row of the template, so it is placed by hand, with
    // its template units converted for the dialog's font.
    inheritButton_.setGeometry(
        DialogTemplates::toPixels(font(), inheritX, inheritY, inheritSide, inheritSide));
    showSettings();

    // Only what the user does makes the settings own: clicks and choices, not the filling.
    for (int id : classBoxIds)
        connect(box(id), &QCheckBox::clicked, this, [this] { madeOwn(); });
    for (int id : {productionId, transportId, storageId, includeSubframesId, reapplyAtInitId})
        connect(box(id), &QCheckBox::clicked, this, [this] { madeOwn(); });
    for (int id : {resourceSortId, energySortId})
        connect(combo(id), &QComboBox::activated, this, [this] { madeOwn(); });
    connect(combo(statisticsTypeId), &QComboBox::activated, this,
            [this](int type) { typeChosen(type); });
    auto* ok = static_cast<QPushButton*>(control(okId));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { OnOK(); });
    connect(static_cast<QPushButton*>(control(cancelId)), &QPushButton::clicked, this,
            [this] { reject(); });
}

QCheckBox* CStatisticsWizardDialog::box(int id) const {
    return static_cast<QCheckBox*>(control(id));
}

QComboBox* CStatisticsWizardDialog::combo(int id) const {
    return static_cast<QComboBox*>(control(id));
}

void CStatisticsWizardDialog::showSettings() {
    for (int id : {statisticsTypeId, resourceSortId, energySortId})
        DialogHelpers::FillComboBoxFromStringResource(*this, id);
    box(reapplyAtInitId)->setChecked(reapplyAtInit);
    box(includeSubframesId)->setChecked(includeSubframes);
    inheritButton_.SetCheck(inherit);
    // An out-of-range type falls to the nearest valid one, so 5 is shown as occupancy.
    const int type = std::clamp(statisticsType, 0, static_cast<int>(occupancy));
    combo(statisticsTypeId)->setCurrentIndex(type);
    // The criterion goes into the list that matches the type. That list must be filled already,
    // since its count sets the upper limit: with four entries, 9 becomes 3. For an empty list the
    // limit is 0 and not -1, which keeps the bounds of the clamp in order.
    QComboBox* sortList = combo(type == energy ? energySortId : resourceSortId);
    sortList->setCurrentIndex(
        type == occupancy ? 0 : std::clamp(sortCriterion, 0, std::max(sortList->count() - 1, 0)));
    showSortList(type);
    box(productionId)->setChecked(resourceTypes & productionBit);
    box(transportId)->setChecked(resourceTypes & transportBit);
    box(storageId)->setChecked(resourceTypes & storageBit);

    // A box without an entry stays hidden; an entry without a box of the group is left out.
    for (int id : classBoxIds)
        box(id)->hide();
    VantrixAPI* facade = DialogIF::facade();
    for (int i = 0; i < count; ++i) {
        const ClassInfo& entry = classes[i];
        // box casts whatever control has the id, so an id outside the group has to be turned away
        // before the call.
        if (std::find(classBoxIds.begin(), classBoxIds.end(), entry.checkBoxId) ==
            classBoxIds.end())
            continue;
        QCheckBox* classBox = box(entry.checkBoxId);
        if (facade)
            classBox->setText(QString::fromStdU16String(facade->CallLocalizer(entry.nameNumber)));
        classBox->setChecked(entry.selected);
        classBox->show();
    }
    // The loop shows this box too when the table has an entry for it, so it has to be hidden after
    // the loop.
    box(hiddenClassBoxId)->hide();
}

void CStatisticsWizardDialog::showSortList(int type) {
    QComboBox* resourceList = combo(resourceSortId);
    QComboBox* energyList = combo(energySortId);
    resourceList->setVisible(type != energy);
    resourceList->setEnabled(type == resource);
    energyList->setVisible(type == energy);
}

// Runs on activated, which Qt also sends when the current entry is picked again, so that too sets
// the sort list back to its first entry. Occupancy resets nothing here, as OnOK stores 0 for it
// whatever the list shows.
void CStatisticsWizardDialog::typeChosen(int type) {
    madeOwn();
    if (type == resource)
        combo(resourceSortId)->setCurrentIndex(0);
    else if (type == energy)
        combo(energySortId)->setCurrentIndex(0);
    showSortList(type);
}

void CStatisticsWizardDialog::OnOK() {
    // The type is read first because it decides which sort list counts. currentIndex is -1 for a
    // combo box without a selection, and the max calls turn that into 0.
    statisticsType = std::max(combo(statisticsTypeId)->currentIndex(), 0);
    sortCriterion = statisticsType == resource ? combo(resourceSortId)->currentIndex()
                    : statisticsType == energy ? combo(energySortId)->currentIndex()
                                               : 0;
    sortCriterion = std::max(sortCriterion, 0);
    reapplyAtInit = box(reapplyAtInitId)->isChecked();
    includeSubframes = box(includeSubframesId)->isChecked();
    for (int i = 0; i < count; ++i) {
        ClassInfo& entry = classes[i];
        // The hidden box keeps the flag the caller gave.
        if (entry.checkBoxId == hiddenClassBoxId ||
            std::find(classBoxIds.begin(), classBoxIds.end(), entry.checkBoxId) ==
                classBoxIds.end())
            continue;
        entry.selected = box(entry.checkBoxId)->isChecked();
    }
    // Built anew from the three boxes, so any other bit the caller passed in is gone after OK. The
    // bits are distinct, so adding them works like a bitwise or: production and storage give 1 + 4
    // = 5.
    resourceTypes = (box(productionId)->isChecked() ? productionBit : 0u) +
                    (box(transportId)->isChecked() ? transportBit : 0u) +
                    (box(storageId)->isChecked() ? storageBit : 0u);
    inherit = inheritButton_.GetCheck();
    accept();
}
