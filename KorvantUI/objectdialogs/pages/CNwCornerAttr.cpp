/*
 * Builds the attributes page of the angular converter's dialog, with separate lengths and speeds
 * for entry and exit. After the base class's setup, OnInitDialog creates the five number fields
 * from a table, then the automatic stop, and connects the two speeds last. Leaving a speed field
 * invokes an owner attribute, with a different action for each speed; the lengths and the width
 * report nothing from here.
 */
#include "KorvantUI/objectdialogs/pages/CNwCornerAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"

#include <QLabel>

#include <array>
#include <utility>

namespace {

using Kind = DialogControlKind;
using CornerPage = CNwCornerAttr;

// The unit texts "m" and "m/s" are only starting values; unitLabel gives access to the labels so
// that they can be rewritten.
constexpr std::array<DialogControlRow, 16> cornerRows = {{
    {3176, Kind::staticText, 0, 7, 9, 60, 10, u"Entry length:"},
    {CornerPage::entryLengthId, Kind::placeholder, 0, 70, 7, 70, 12},
    {CornerPage::entryLengthUnitId, Kind::staticText, 0, 144, 9, 25, 10, u"m"},
    {3177, Kind::staticText, 0, 7, 24, 60, 10, u"Exit length:"},
    {CornerPage::exitLengthId, Kind::placeholder, 0, 70, 22, 70, 12},
    {CornerPage::exitLengthUnitId, Kind::staticText, 0, 144, 24, 25, 10, u"m"},
    {3868, Kind::staticText, 0, 7, 39, 60, 10, u"Width:"},
    {CornerPage::widthId, Kind::placeholder, 0, 70, 37, 70, 12},
    {CornerPage::widthUnitId, Kind::staticText, 0, 144, 39, 25, 10, u"m"},
    {3178, Kind::staticText, 0, 7, 57, 60, 10, u"Entry speed:"},
    {CornerPage::entrySpeedId, Kind::placeholder, 0, 70, 55, 70, 12},
    {CornerPage::entrySpeedUnitId, Kind::staticText, 0, 144, 57, 25, 10, u"m/s"},
    {3179, Kind::staticText, 0, 7, 72, 60, 10, u"Exit speed:"},
    {CornerPage::exitSpeedId, Kind::placeholder, 0, 70, 70, 70, 12},
    {CornerPage::exitSpeedUnitId, Kind::staticText, 0, 144, 72, 25, 10, u"m/s"},
    {CornerPage::automaticStopId, Kind::placeholder, 0, 7, 88, 90, 12, u"Automatic stop"},
}};
constexpr DialogTemplate cornerLayout{CornerPage::templateId, 0, 260, 105, cornerRows};

} // namespace

CNwCornerAttr::CNwCornerAttr() : CMatFlowPropertyPage(templateId) {
    DialogTemplates::add(cornerLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

std::optional<QColor> CNwCornerAttr::getTabColor() const {
    return BlockPageKinds::tabColor(BlockPageKind::attributes);
}

// Expects one of the unit ids; an id of another kind of control gives null, so test the result
// before writing to it.
QLabel* CNwCornerAttr::unitLabel(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

bool CNwCornerAttr::OnInitDialog() {
    if (!CMatFlowPropertyPage::OnInitDialog())
        return false;
    // The table ties each field to its id and character set. The two speeds use floatingPoint,
    // while lengths and width use nonNegativeFloat.
    const struct {
        EditChCtrl& field;
        int id;
        ValidSyntax::Set charSet;
    } fields[] = {
        {entryLength, entryLengthId, ValidSyntax::nonNegativeFloat},
        {exitLength, exitLengthId, ValidSyntax::nonNegativeFloat},
        {width, widthId, ValidSyntax::nonNegativeFloat},
        {entrySpeed, entrySpeedId, ValidSyntax::floatingPoint},
        {exitSpeed, exitSpeedId, ValidSyntax::floatingPoint},
    };
    // The control has to exist before its character set is chosen, and a failed creation leaves
    // the later fields uncreated.
    for (const auto& field : fields) {
        if (!field.field.createControl(*this, field.id, 0))
            return false;
        field.field.SetCharSet(field.charSet);
    }
    // Created apart from the table because it is a check box and takes no character set.
    if (!automaticStop.createControl(*this, automaticStopId, 0))
        return false;
    automaticStop.SetCheckBoxName(QStringLiteral("Automatic stop"));
    // The lambda copies the action, since the pairs are gone by the time a signal arrives. Leaving
    // the entry speed sends 12 and leaving the exit speed sends 10; other command codes are
    // ignored.
    for (const auto& [speed, action] : {std::pair{&entrySpeed, actionEntrySpeedTyped},
                                        std::pair{&exitSpeed, actionExitSpeedTyped}})
        connect(speed, &CVantrixCtrl::command, this, [this, action](int, int code) {
            if (code == CVantrixCtrl::editKillFocus)
                invokeOwnerAttribute(this, action, false);
        });
    return true;
}
