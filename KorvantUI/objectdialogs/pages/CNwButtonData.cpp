#include "KorvantUI/objectdialogs/pages/CNwButtonData.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QPushButton>

#include <array>

namespace {

constexpr std::array<DialogControlRow, 14> buttonDataRows = {{
    {CNwButtonData::useIconId, DialogControlKind::placeholder, 0, 7, 7, 120, 12, u"Use icon"},
    {7831, DialogControlKind::staticText, 0, 7, 27, 60, 10, u"Width:"},
    {CNwButtonData::widthId, DialogControlKind::placeholder, 0, 70, 25, 80, 12},
    {CNwButtonData::widthUnitId, DialogControlKind::staticText, 0, 154, 27, 30, 10, u"m"},
    {7832, DialogControlKind::staticText, 0, 7, 43, 60, 10, u"Height:"},
    {CNwButtonData::heightId, DialogControlKind::placeholder, 0, 70, 41, 80, 12},
    {CNwButtonData::heightUnitId, DialogControlKind::staticText, 0, 154, 43, 30, 10, u"m"},
    {7833, DialogControlKind::staticText, 0, 7, 63, 60, 10, u"Control:"},
    {CNwButtonData::controlId, DialogControlKind::placeholder, 0, 70, 61, 190, 12},
    {CNwButtonData::valueLabelId, DialogControlKind::staticText, 0, 7, 81, 60, 10, u"Value:"},
    {CNwButtonData::valueId, DialogControlKind::placeholder, 0, 70, 79, 80, 12},
    {CNwButtonData::itemsId, DialogControlKind::button, 0, 160, 78, 60, 14, u"Items"},
    {CNwButtonData::itemsInheritId, DialogControlKind::placeholder, 0, 224, 80, 10, 10},
    {7834, DialogControlKind::staticText, 0, 7, 98, 250, 10},
}};
constexpr DialogTemplate buttonDataLayout{CNwButtonData::templateId, 0, 268, 115, buttonDataRows};

} // namespace

CNwButtonData::CNwButtonData() : CBasePropertyPage(templateId) {
    DialogTemplates::add(buttonDataLayout);
    setWindowTitle(QStringLiteral("Attributes"));
}

bool CNwButtonData::OnInitDialog() {
    if (!useIcon.createControl(*this, useIconId, 0) || !width.createControl(*this, widthId, 0) ||
        !height.createControl(*this, heightId, 0) ||
        !controlMethod.createControlWithMType(*this, controlMethodType, controlId, 0) ||
        !value.createControl(*this, valueId, 0))
        return false;
    placeOver(itemsInherit, itemsInheritId);
    showItemControls(false);
    QObject::connect(&useIcon.checkBox(), &QCheckBox::clicked, [this] { onUseIcon(); });
    if (QPushButton* items = itemsButton())
        QObject::connect(items, &QPushButton::clicked,
                         [this] { invokeOwnerAttribute(this, itemsAction, false); });
    QObject::connect(&itemsInherit, &CInheritButton::clicked,
                     [this] { invokeOwnerAttribute(this, itemsInheritAction, false); });
    return true;
}

QPushButton* CNwButtonData::itemsButton() const {
    return qobject_cast<QPushButton*>(control(itemsId));
}

void CNwButtonData::showItemControls(bool shown) {
    for (QWidget* item :
         {static_cast<QWidget*>(&value), control(valueLabelId),
          static_cast<QWidget*>(itemsButton()), static_cast<QWidget*>(&itemsInherit)})
        if (item)
            item->setVisible(shown);
}

void CNwButtonData::onUseIcon() {
    VantrixAPI* facade = DialogIF::facade();
    const bool sized = !useIcon.GetCheckBox() || (facade && facade->Is3dStarted());
    width.EnableWindow(sized);
    height.EnableWindow(sized);
}

void CNwButtonData::showLengthUnit(const QString& unit) {
    for (int id : {widthUnitId, heightUnitId})
        if (QWidget* label = control(id))
            label->setProperty("text", unit);
}
