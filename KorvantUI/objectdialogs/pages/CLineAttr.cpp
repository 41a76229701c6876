#include "KorvantUI/objectdialogs/pages/CLineAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <array>

namespace {

constexpr std::string_view lineAttrPageClass = "CLineAttr";

constexpr std::array<DialogControlRow, 2> lineAttrRows = {{
    {CLineAttr::lengthLabelId, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Length:"},
    {CLineAttr::lengthId, DialogControlKind::placeholder, 0, 80, 7, 100, 12},
}};
constexpr DialogTemplate lineAttrLayout{CLineAttr::templateId, 0, 260, 30, lineAttrRows};

} // namespace

CLineAttr::CLineAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(lineAttrLayout);
    setWindowTitle(SharedPages::tabTitle(lineAttrPageClass));
}

std::optional<QColor> CLineAttr::getTabColor() const {
    return SharedPages::tabColor(lineAttrPageClass);
}

bool CLineAttr::OnInitDialog() {
    return length.createControl(*this, lengthId, 0);
}
