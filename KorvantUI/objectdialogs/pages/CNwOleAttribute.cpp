#include "KorvantUI/objectdialogs/pages/CNwOleAttribute.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <array>

namespace {

using AttributePage = CNwOleAttribute;
constexpr std::array<DialogControlRow, 5> oleAttributeRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 80, 10, u"Class name:"},
    {AttributePage::classNameId, DialogControlKind::placeholder, 0, 90, 7, 160, 12},
    {0, DialogControlKind::staticText, 0, 7, 25, 80, 10, u"Callback method:"},
    {AttributePage::callbackId, DialogControlKind::placeholder, 0, 90, 23, 160, 12},
    {AttributePage::displayInFrameId, DialogControlKind::placeholder, 0, 7, 41, 120, 12,
     u"Display in frame"},
}};
constexpr DialogTemplate oleAttributeLayout{AttributePage::templateId, 0, 270, 60,
                                            oleAttributeRows};

} // namespace

CNwOleAttribute::CNwOleAttribute() : CBasePropertyPage(templateId) {
    DialogTemplates::add(oleAttributeLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

bool CNwOleAttribute::OnInitDialog() {
    return className.createControl(*this, classNameId, 0) &&
           callback.createControlWithMType(*this, callbackMethodType, callbackId, 0) &&
           displayInFrame.createControl(*this, displayInFrameId, 0);
}
