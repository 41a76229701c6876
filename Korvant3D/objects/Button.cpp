/*
 * Builds a button's graphic from the core's display data and lets mouse presses change its height.
 * The handlers store the press state, invalidate the default graphic and ask for a redraw;
 * createDefaultGraphic later reads that state to choose the depth. A click also goes on to the
 * core, which does the button's actual work.
 */
#include "Korvant3D/objects/Button.h"

#include "Korvant3D/scene/DisplayShapes.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/TextBoards.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/api/DisplayData.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <QString>

#include <algorithm>

XQHRuntimeClass Button::myClass{&DisplayObject::myClass, 0, 0, "Button", sizeof(Button)};

namespace {

// Placed below myClass because statics of one source file are initialised from top to bottom, so
// the class record is complete when its address is passed on.
const MetaClassInitializer buttonRecord(&Button::myClass);

constexpr std::uint32_t bodyColour = 0x787878;
constexpr std::uint32_t labelColour = 0xC8C8C8;
constexpr int centred = 1;

JtRef<JtMaterial> buttonMaterial(std::uint32_t diffuse) {
    NodeMaterialRecord record;
    record.diffuse = diffuse;
    record.ambient = 0x333333;
    record.specular = 0xDCF5F5;
    record.emissive = 0x0A0A0A;
    record.shininess = 0.12;
    record.overrideVertexColors = true;
    return createJtMaterial(record);
}

} // namespace

double Button::bevelWidth(double width, double height) {
    return std::min(std::max(width, height) * 0.04, std::min(width, height) * 0.16);
}

void Button::createDefaultGraphic() {
    KvGraphic* group = getGeneratedGroup(0);
    if (!group)
        return;
    // Emptied before anything is built, so a rebuild does not stack a second body on the first.
    group->removeAllChildren();
    const DisplayData& data = displayData();
    const double width = data.width;
    const double height = data.height;
    const double depth = pressed_ ? pressedDepth : raisedDepth;
    const double bevel = bevelWidth(width, height);
    JtRef<JtNode> body = createBevelledBox(width, height, depth, bevel);
    if (!body)
        return;
    setNodeMaterialAttribute(*body, buttonMaterial(bodyColour));
    translateNode(*body, {width / 2, -height / 2, 0});
    group->appendChild(body);
    // The bevel is taken off on both sides: for 1 by 0.5 the label gets 0.92 by 0.42. A null label
    // is accepted and leaves a bare body.
    if (JtRef<JtNode> label = buildLabel(data, width - 2 * bevel, height - 2 * bevel)) {
        setNodeMaterialAttribute(*label, buttonMaterial(labelColour));
        // The same depth the body was built with, so the label sinks together with the pressed
        // top.
        translateNode(*label, {width / 2, -height / 2, depth});
        group->appendChild(label);
    }
}

JtRef<JtNode> Button::buildLabel(const DisplayData& data, double width, double height) {
    return createFittedTextBoard(&valueTexture_, QString::fromStdU16String(data.caption),
                                 data.textColour, data.backgroundColour, centred,
                                 {width, height, 0});
}

void Button::showPressState(bool pressed) {
    // Must be stored before the graphic is invalidated, since the rebuild takes its depth from it.
    pressed_ = pressed;
    invalidateDefaultGraphic();
    OptViewList::requestRedraw();
}

bool Button::onControlPressed() {
    showPressState(true);
    return true;
}

void Button::onControlReleased() {
    showPressState(false);
}

void Button::onControlClicked(QWidget* window, const DeviceContext::Point& first,
                              const DeviceContext::Point& second) {
    // The button is raised again before the core handles the click.
    showPressState(false);
    VantrixAPI::windowsFacade().handleClickOnObject(coreObject(), window, first, second);
}
