#include "KorvantUI/objectdialogs/pages/CNwTurnplateAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"
#include "KorvantUI/objectdialogs/PageRows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

#include <array>

namespace {

using Kind = DialogControlKind;
using TurnplatePage = CNwTurnplateAttr;

constexpr std::array<DialogControlRow, 23> turnplateRows = {{
    {3621, Kind::staticText, 0, 7, 9, 75, 10, u"Length:"},
    {TurnplatePage::plateLengthId, Kind::placeholder, 0, 85, 7, 60, 12},
    {TurnplatePage::lengthUnitId, Kind::staticText, 0, 148, 9, 20, 10, u"m"},
    {3868, Kind::staticText, 0, 7, 24, 75, 10, u"Width:"},
    {TurnplatePage::widthId, Kind::placeholder, 0, 85, 22, 60, 12},
    {TurnplatePage::widthUnitId, Kind::staticText, 0, 148, 24, 20, 10, u"m"},
    {3622, Kind::staticText, 0, 7, 39, 75, 10, u"Speed:"},
    {TurnplatePage::speedId, Kind::placeholder, 0, 85, 37, 60, 12},
    {TurnplatePage::speedUnitId, Kind::staticText, 0, 148, 39, 20, 10, u"m/s"},
    {TurnplatePage::automaticStopId, Kind::placeholder, 0, 175, 37, 90, 12, u"Automatic stop"},
    {3623, Kind::staticText, 0, 7, 54, 75, 10, u"Rotation time per 90\u00b0:"},
    {TurnplatePage::rotationTimeId, Kind::placeholder, 0, 85, 52, 60, 12},
    {3624, Kind::staticText, 0, 7, 72, 75, 10, u"Strategy:"},
    {TurnplatePage::strategyId, Kind::placeholder, 0, 85, 70, 110, 12},
    {TurnplatePage::angleLabelId, Kind::staticText, 0, 7, 87, 75, 10, u"Angle:"},
    {TurnplatePage::angleId, Kind::placeholder, 0, 85, 85, 60, 12},
    {3625, Kind::staticText, 0, 148, 87, 10, 10, u"\u00b0"},
    {TurnplatePage::attributeTypeLabelId, Kind::staticText, 0, 7, 102, 75, 10, u"Attribute type:"},
    {TurnplatePage::attributeTypeId, Kind::placeholder, 0, 85, 100, 110, 12},
    {TurnplatePage::openListId, Kind::button, 0, 200, 69, 50, 14, u"Open List"},
    {TurnplatePage::listInheritId, Kind::placeholder, 0, 252, 71, 10, 10},
    {TurnplatePage::strategyMethodLabelId, Kind::staticText, 0, 7, 117, 75, 10,
     u"Strategy method:"},
    {TurnplatePage::strategyMethodId, Kind::placeholder, 0, 85, 115, 170, 12},
}};
constexpr DialogTemplate turnplateLayout{TurnplatePage::templateId, 0, 270, 135, turnplateRows};

} // namespace

CNwTurnplateAttr::CNwTurnplateAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(turnplateLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

std::optional<QColor> CNwTurnplateAttr::getTabColor() const {
    return BlockPageKinds::tabColor(BlockPageKind::attributes);
}

QLabel* CNwTurnplateAttr::label(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

bool CNwTurnplateAttr::OnInitDialog() {
    const struct {
        EditChCtrl& field;
        int id;
        ValidSyntax::Set charSet;
    } fields[] = {
        {plateLength, plateLengthId, ValidSyntax::nonNegativeFloat},
        {width, widthId, ValidSyntax::nonNegativeFloat},
        {speed, speedId, ValidSyntax::floatingPoint},
        {rotationTime, rotationTimeId, ValidSyntax::time},
        {angle, angleId, ValidSyntax::signedDecimal},
    };
    for (const auto& field : fields) {
        if (!field.field.createControl(*this, field.id, 0))
            return false;
        field.field.SetCharSet(field.charSet);
    }
    if (!automaticStop.createControl(*this, automaticStopId, 0) ||
        !strategy.createControl(*this, strategyId, 0) ||
        !attributeType.createControl(*this, attributeTypeId, 0) ||
        !strategyMethod.createControlWithMType(*this, strategyMethodType, strategyMethodId, 0) ||
        !PageRows::takePlace(*this, listInherit, listInheritId))
        return false;
    automaticStop.SetCheckBoxName(QStringLiteral("Automatic stop"));
    connect(&speed, &CVantrixCtrl::command, this, [this](int, int code) {
        if (code == CVantrixCtrl::editKillFocus)
            invokeOwnerAttribute(this, actionSpeedTyped, false);
    });
    connect(&strategy.list(), &QComboBox::activated, this,
            [this] { invokeOwnerAttribute(this, actionStrategy, false); });
    connect(&attributeType.list(), &QComboBox::activated, this,
            [this] { invokeOwnerAttribute(this, actionAttributeType, false); });
    if (QAbstractButton* open = button(openListId))
        connect(open, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, actionOpenList, false); });
    connect(&listInherit, &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionListInherit, false); });
    return true;
}
