#include "KorvantUI/objectdialogs/pages/CTurnTableAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/PageRows.h"

#include <QAbstractButton>
#include <QLabel>

#include <array>

namespace {

using Kind = DialogControlKind;
using TurnTablePage = CTurnTableAttr;

constexpr std::array<DialogControlRow, 28> turnTableRows = {{
    {3193, Kind::staticText, 0, 7, 9, 75, 10, u"Length:"},
    {TurnTablePage::tableLengthId, Kind::placeholder, 0, 85, 7, 60, 12},
    {TurnTablePage::lengthUnitId, Kind::staticText, 0, 148, 9, 20, 10, u"m"},
    {3868, Kind::staticText, 0, 7, 24, 75, 10, u"Width:"},
    {TurnTablePage::widthId, Kind::placeholder, 0, 85, 22, 60, 12},
    {TurnTablePage::widthUnitId, Kind::staticText, 0, 148, 24, 20, 10, u"m"},
    {3194, Kind::staticText, 0, 7, 39, 75, 10, u"Rotation point:"},
    {TurnTablePage::rotationPointId, Kind::placeholder, 0, 85, 37, 60, 12},
    {TurnTablePage::rotationPointUnitId, Kind::staticText, 0, 148, 39, 20, 10, u"m"},
    {3195, Kind::staticText, 0, 7, 54, 75, 10, u"Conveyor speed:"},
    {TurnTablePage::conveyorSpeedId, Kind::placeholder, 0, 85, 52, 60, 12},
    {TurnTablePage::speedUnitId, Kind::staticText, 0, 148, 54, 20, 10, u"m/s"},
    {TurnTablePage::automaticStopId, Kind::placeholder, 0, 175, 52, 90, 12, u"Automatic stop"},
    {3196, Kind::staticText, 0, 7, 69, 75, 10, u"Rotation time per 90\u00b0:"},
    {TurnTablePage::rotationTimeId, Kind::placeholder, 0, 85, 67, 60, 12},
    {TurnTablePage::rotationTimeUnitId, Kind::staticText, 0, 148, 69, 20, 10, u"s"},
    {3197, Kind::staticText, 0, 7, 84, 75, 10, u"Rotate when:"},
    {TurnTablePage::rotateWhenId, Kind::placeholder, 0, 85, 82, 120, 12},
    {TurnTablePage::goToDefaultId, Kind::placeholder, 0, 7, 98, 100, 12, u"Go to default position"},
    {TurnTablePage::defaultAngleLabelId, Kind::staticText, 0, 115, 100, 50, 10, u"Default angle:"},
    {TurnTablePage::defaultAngleId, Kind::placeholder, 0, 168, 98, 45, 12},
    {3198, Kind::staticText, 0, 216, 100, 10, 10, u"\u00b0"},
    {3199, Kind::staticText, 0, 7, 115, 120, 10, u"MU leaves backwards depends on:"},
    {TurnTablePage::backwardsAttributeId, Kind::placeholder, 0, 130, 113, 120, 12},
    {TurnTablePage::entryTableId, Kind::button, 0, 7, 130, 75, 14, u"Entry Angle Table"},
    {TurnTablePage::entryTableInheritId, Kind::placeholder, 0, 84, 132, 10, 10},
    {TurnTablePage::exitTableId, Kind::button, 0, 110, 130, 75, 14, u"Exit Angle Table"},
    {TurnTablePage::exitTableInheritId, Kind::placeholder, 0, 187, 132, 10, 10},
}};
constexpr DialogTemplate turnTableLayout{TurnTablePage::templateId, 0, 270, 150, turnTableRows};

} // namespace

CTurnTableAttr::CTurnTableAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(turnTableLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

std::optional<QColor> CTurnTableAttr::getTabColor() const {
    return BlockPageKinds::tabColor(BlockPageKind::attributes);
}

QLabel* CTurnTableAttr::label(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

void CTurnTableAttr::OnCheckGotoDefault() {
    const bool enabled = goToDefault.GetCheckBox();
    defaultAngle.EnableWindow(enabled);
    if (QWidget* angleLabel = control(defaultAngleLabelId))
        angleLabel->setEnabled(enabled);
}

bool CTurnTableAttr::OnInitDialog() {
    const struct {
        EditChCtrl& field;
        int id;
        ValidSyntax::Set charSet;
    } fields[] = {
        {tableLength, tableLengthId, ValidSyntax::nonNegativeFloat},
        {width, widthId, ValidSyntax::nonNegativeFloat},
        {rotationPoint, rotationPointId, ValidSyntax::nonNegativeFloat},
        {conveyorSpeed, conveyorSpeedId, ValidSyntax::floatingPoint},
        {rotationTime, rotationTimeId, ValidSyntax::time},
        {defaultAngle, defaultAngleId, ValidSyntax::nonNegativeFloat},
        {backwardsAttribute, backwardsAttributeId, ValidSyntax::allCharacters},
    };
    for (const auto& field : fields) {
        if (!field.field.createControl(*this, field.id, 0))
            return false;
        field.field.SetCharSet(field.charSet);
    }
    if (!automaticStop.createControl(*this, automaticStopId, 0) ||
        !rotateWhen.createControl(*this, rotateWhenId, 0) ||
        !goToDefault.createControl(*this, goToDefaultId, 0) ||
        !PageRows::takePlace(*this, entryTableInherit, entryTableInheritId) ||
        !PageRows::takePlace(*this, exitTableInherit, exitTableInheritId))
        return false;
    automaticStop.SetCheckBoxName(QStringLiteral("Automatic stop"));
    goToDefault.SetCheckBoxName(QStringLiteral("Go to default position"));
    connect(&conveyorSpeed, &CVantrixCtrl::command, this, [this](int, int code) {
        if (code == CVantrixCtrl::editKillFocus)
            invokeOwnerAttribute(this, actionSpeedTyped, true);
    });
    connect(&goToDefault.checkBox(), &QAbstractButton::toggled, this,
            [this] { OnCheckGotoDefault(); });
    const struct {
        QAbstractButton* pressed;
        int action;
    } buttons[] = {
        {button(entryTableId), actionOpenEntryTable},
        {button(exitTableId), actionOpenExitTable},
        {&entryTableInherit, actionEntryTableInherit},
        {&exitTableInherit, actionExitTableInherit},
    };
    for (const auto& entry : buttons)
        if (entry.pressed)
            connect(entry.pressed, &QAbstractButton::clicked, this,
                    [this, action = entry.action] { invokeOwnerAttribute(this, action, true); });
    OnCheckGotoDefault();
    return true;
}
