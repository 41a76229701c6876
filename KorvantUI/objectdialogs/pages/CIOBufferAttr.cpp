#include "KorvantUI/objectdialogs/pages/CIOBufferAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <array>

namespace {

constexpr std::string_view ioBufferPageClass = "CIOBufferAttr";

using IOBufferPage = CIOBufferAttr;
constexpr std::array<DialogControlRow, 5> ioBufferRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Capacity:"},
    {IOBufferPage::capacityId, DialogControlKind::placeholder, 0, 80, 7, 60, 12},
    {IOBufferPage::bufferTypeLabelId, DialogControlKind::staticText, 0, 7, 25, 70, 10,
     u"Buffer type:"},
    {IOBufferPage::bufferTypeId, DialogControlKind::placeholder, 0, 80, 23, 80, 12},
    {IOBufferPage::showFillLevelId, DialogControlKind::placeholder, 0, 7, 41, 120, 12},
}};
constexpr DialogTemplate ioBufferLayout{IOBufferPage::templateId, 0, 260, 60, ioBufferRows};

} // namespace

CIOBufferAttr::CIOBufferAttr() : CMatFlowPropertyPage(templateId) {
    DialogTemplates::add(ioBufferLayout);
    setWindowTitle(SharedPages::tabTitle(ioBufferPageClass));
}

std::optional<QColor> CIOBufferAttr::getTabColor() const {
    return SharedPages::tabColor(ioBufferPageClass);
}

bool CIOBufferAttr::OnInitDialog() {
    if (!CMatFlowPropertyPage::OnInitDialog())
        return false;
    if (!bufferType.createControl(*this, bufferTypeId, 0) ||
        !showFillLevel.createControl(*this, showFillLevelId, 0))
        return false;
    showFillLevel.SetCheckBoxName(QStringLiteral("Show fill level"));
    return true;
}
