#include "KorvantUI/objectdialogs/pages/CLineAttr.h"

#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/SharedPages.h"

#include <QAbstractButton>

#include <array>

namespace {

constexpr std::string_view lineAttrPageClass = "CLineAttr";

constexpr std::array<DialogControlRow, 3> lineAttrRows = {{
    {CLineAttr::lengthLabelId, DialogControlKind::staticText, 0, 7, 9, 70, 10, u"Length:"},
    {CLineAttr::lengthId, DialogControlKind::placeholder, 0, 80, 7, 100, 12},
    {CLineAttr::backwardBlockListId, DialogControlKind::button, 0, 80, 24, 100, 14,
     u"Backward blocking list"},
}};
constexpr DialogTemplate lineAttrLayout{CLineAttr::templateId, 0, 260, 45, lineAttrRows};

} // namespace

CLineAttr::CLineAttr() : CBasePropertyPage(templateId) {
    DialogTemplates::add(lineAttrLayout);
    setWindowTitle(SharedPages::tabTitle(lineAttrPageClass));
}

std::optional<QColor> CLineAttr::getTabColor() const {
    return SharedPages::tabColor(lineAttrPageClass);
}

QAbstractButton* CLineAttr::backwardBlockListButton() const {
    return button(backwardBlockListId);
}

bool CLineAttr::OnInitDialog() {
    if (!length.createControl(*this, lengthId, 0))
        return false;
    if (QAbstractButton* list = backwardBlockListButton())
        connect(list, &QAbstractButton::clicked, this,
                [this] { invokeOwnerAttribute(this, actionBackwardBlockList, false); });
    return true;
}
