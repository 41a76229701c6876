/*
 * Paints a sunken bevel in the widget's style and fills its inside with the material's colour.
 * setMaterial stores the reference and requests a repaint, which reaches DrawItem through
 * paintEvent.
 */
#include "Korvant3D/pages/CMaterialButton.h"

#include "Korvant3D/scene/NodeMaterials.h"
#include "KorvantCore/util/ui/ColorRef.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

constexpr int frameWidth = 2;

} // namespace

CMaterialButton::CMaterialButton(QWidget* parent) : QPushButton(parent) {}

void CMaterialButton::setMaterial(JtMaterial* material) {
    material_ = material;
    update();
}

void CMaterialButton::DrawItem(QPainter& painter, const QRect& item) {
    QStyleOptionButton frame;
    frame.initFrom(this);
    frame.rect = item;
    frame.state |= QStyle::State_Sunken;
    style()->drawControl(QStyle::CE_PushButtonBevel, &frame, &painter, this);
    std::uint32_t colour = noMaterialColor;
    // The material is read at each painting and not cached, so a colour edited in place shows at
    // the next repaint.
    if (material_) {
        NodeMaterialRecord record;
        readJtMaterial(material_.get(), record);
        colour = record.diffuse;
    }
    // An item of 40 by 20 pixels is filled over 36 by 16, which leaves the bevel visible.
    painter.fillRect(item.adjusted(frameWidth, frameWidth, -frameWidth, -frameWidth),
                     ColorRef::toQColor(colour));
}

void CMaterialButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawItem(painter, rect());
}
