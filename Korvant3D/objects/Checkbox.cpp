/*
 * Shows a check box's caption as a text board and passes clicks on to the core. No checked state
 * is kept or changed here; the caption and colours are read from the core's display data on each
 * rebuild.
 */
#include "Korvant3D/objects/Checkbox.h"

#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/TextBoards.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/api/DisplayData.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <QString>

XQHRuntimeClass Checkbox::myClass{&DisplayObject::myClass, 0, 0, "Checkbox", sizeof(Checkbox)};

namespace {

const MetaClassInitializer checkboxRecord(&Checkbox::myClass);

constexpr std::uint8_t labelRowUnits = 4;
// The label stands right of the box.
constexpr double labelOffset = 0.9;

} // namespace

void Checkbox::createDefaultGraphic() {
    KvGraphic* group = getGeneratedGroup(0);
    if (!group)
        return;
    group->removeAllChildren();
    const DisplayData& data = displayData();
    JtRef<JtNode> label =
        createCaptionBoard(&valueTexture_, QString::fromStdU16String(data.caption), data.textColour,
                           data.backgroundColour, data.frameColour, labelRowUnits, panelDepth);
    // The group has already been emptied, so without a label it stays empty instead of keeping an
    // outdated caption.
    if (!label)
        return;
    // Moves the board along x only, which leaves the space from 0 to 0.9 free for the box.
    translateNode(*label, {labelOffset, 0, 0});
    group->appendChild(label);
}

void Checkbox::onControlClicked(QWidget* window, const DeviceContext::Point& first,
                                const DeviceContext::Point& second) {
    VantrixAPI::windowsFacade().handleClickOnObject(coreObject(), window, first, second);
}
