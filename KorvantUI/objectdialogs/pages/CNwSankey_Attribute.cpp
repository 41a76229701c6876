#include "KorvantUI/objectdialogs/pages/CNwSankey_Attribute.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/BlockPageKinds.h"

#include <QLabel>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 6> sankeyAttributeRows = {{
    {7871, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Maximum width:"},
    {CNwSankey_Attribute::maximumWidthId, DialogControlKind::placeholder, 0, 80, 7, 80, 12},
    {CNwSankey_Attribute::unitId, DialogControlKind::staticText, 0, 164, 9, 30, 10, u"m"},
    {7872, DialogControlKind::staticText, 0, 7, 27, 70, 10, u"Color:"},
    {CNwSankey_Attribute::colorId, DialogControlKind::placeholder, 0, 80, 25, 66, 14},
    {CNwSankey_Attribute::colorInheritId, DialogControlKind::placeholder, 0, 150, 27, 10, 10},
}};
constexpr DialogTemplate sankeyAttributeLayout{CNwSankey_Attribute::templateId, 0, 268, 60,
                                               sankeyAttributeRows};

} // namespace

CNwSankey_Attribute::CNwSankey_Attribute() : CBasePropertyPage(templateId) {
    DialogTemplates::add(sankeyAttributeLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

std::optional<QColor> CNwSankey_Attribute::getTabColor() const {
    return BlockPageKinds::tabColor(BlockPageKind::attributes);
}

bool CNwSankey_Attribute::OnInitDialog() {
    if (!maximumWidth.createControl(*this, maximumWidthId, 0))
        return false;
    maximumWidth.SetCharSet(CVisValidEdit::VVEset::nonNegativeFloat);
    placeOver(color, colorId);
    placeOver(colorInherit, colorInheritId);
    QObject::connect(&color, &CmyColorButton::colourPicked,
                     [this] { colorInherit.SetChangeFlag(true); });
    return true;
}

void CNwSankey_Attribute::showLengthUnit(const QString& unit) {
    if (auto* label = qobject_cast<QLabel*>(control(unitId)))
        label->setText(unit);
}
