#include "KorvantUI/objectdialogs/pages/CNwFootPathAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/ValidSyntax.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QLabel>

#include <array>

namespace {

constexpr std::string_view footPathPageClass = "CNwFootPathAttr";

using Kind = DialogControlKind;
using FootPathAttr = CNwFootPathAttr;

constexpr std::array<DialogControlRow, 6> footPathRows = {{
    {0, Kind::staticText, 0, 7, 9, 60, 10, u"Length:"},
    {FootPathAttr::lengthId, Kind::placeholder, 0, 70, 7, 80, 12},
    {FootPathAttr::lengthUnitId, Kind::staticText, 0, 154, 9, 30, 10},
    {0, Kind::staticText, 0, 7, 24, 60, 10, u"Width:"},
    {FootPathAttr::widthId, Kind::placeholder, 0, 70, 22, 80, 12},
    {FootPathAttr::widthUnitId, Kind::staticText, 0, 154, 24, 30, 10},
}};
constexpr DialogTemplate footPathLayout{FootPathAttr::templateId, 0, 260, 45, footPathRows};

} // namespace

CNwFootPathAttr::CNwFootPathAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(footPathLayout);
    setWindowTitle(SharedPages::tabTitle(footPathPageClass));
}

std::optional<QColor> CNwFootPathAttr::getTabColor() const {
    return SharedPages::tabColor(footPathPageClass);
}

QLabel* CNwFootPathAttr::unit(int id) const {
    return qobject_cast<QLabel*>(control(id));
}

bool CNwFootPathAttr::OnInitDialog() {
    for (EditChCtrl* field : {&length, &width})
        if (!field->createControl(*this, field == &length ? lengthId : widthId, 0))
            return false;
    length.SetCharSet(ValidSyntax::nonNegativeFloat);
    width.SetCharSet(ValidSyntax::nonNegativeFloat);
    return true;
}
