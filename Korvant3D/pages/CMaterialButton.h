// A push button that shows the diffuse colour of a toolkit material, light grey without one.
// The page edits the material in the material dialog and then repaints the button.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtMaterial.h"

#include <QPushButton>

class KORVANT_3D_API CMaterialButton : public QPushButton {
public:
    static constexpr std::uint32_t noMaterialColor = 0xCCCCCC;

    explicit CMaterialButton(QWidget* parent = nullptr);

    // The button holds a counted reference; null for none.
    void setMaterial(JtMaterial* material);
    JtMaterial* material() const { return material_.get(); }

    // A pushed button frame over the rectangle, filled two pixels inside with the colour.
    virtual void DrawItem(QPainter& painter, const QRect& item);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    JtRef<JtMaterial> material_;
};
