#include "KorvantUI/tooldialogs/AttrExplAttributes.h"

#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 1> attributesRows = {{
    {AttrExplAttributes::showAttributesId, DialogControlKind::button, 0, 7, 122, 80, 14,
     u"Show Attributes"},
}};
constexpr DialogTemplate attributesLayout{AttrExplAttributes::templateId, 0, 270, 140,
                                          attributesRows};

} // namespace

AttrExplAttributes::AttrExplAttributes() : AttrExplGridPage(templateId, 3, actionInheritToggled) {
    DialogTemplates::add(attributesLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

QAbstractButton* AttrExplAttributes::showAttributesButton() const {
    return button(showAttributesId);
}

bool AttrExplAttributes::OnInitDialog() {
    QAbstractButton* button = showAttributesButton();
    if (!button || !AttrExplGridPage::OnInitDialog())
        return false;
    connect(button, &QAbstractButton::clicked, this,
            [this] { invokeOwnerAttribute(this, actionShowAttributes, false); });
    return true;
}

int AttrExplAttributes::roomBelowGrid() const {
    const QAbstractButton* button = showAttributesButton();
    return button ? height() - button->y() + 4 : 0;
}
