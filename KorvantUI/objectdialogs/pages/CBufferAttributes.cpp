#include "KorvantUI/objectdialogs/pages/CBufferAttributes.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <array>

namespace {

constexpr std::string_view bufferPageClass = "CBufferAttributes";

using BufferPage = CBufferAttributes;
constexpr std::array<DialogControlRow, 3> bufferRows = {{
    {0, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Capacity:"},
    {BufferPage::capacityId, DialogControlKind::placeholder, 0, 80, 7, 60, 12},
    {BufferPage::accumulatingId, DialogControlKind::placeholder, 0, 7, 25, 120, 12},
}};
constexpr DialogTemplate bufferLayout{BufferPage::templateId, 0, 260, 45, bufferRows};

} // namespace

CBufferAttributes::CBufferAttributes() : CMatFlowPropertyPage(templateId) {
    DialogTemplates::add(bufferLayout);
    setWindowTitle(SharedPages::tabTitle(bufferPageClass));
}

std::optional<QColor> CBufferAttributes::getTabColor() const {
    return SharedPages::tabColor(bufferPageClass);
}
