/*
 * Builds the face of a drop-down list as one group of up to three nodes: the caption on a
 * left-aligned text board, a square box at the right end, and a triangle pointing down on that
 * box. The text or the triangle is left out when its maker returns null; the box is added in any
 * case.
 */
#include "Korvant3D/objects/DropDownList.h"

#include "Korvant3D/scene/DisplayShapes.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "Korvant3D/scene/TextBoards.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/api/DisplayData.h"
#include "platform/jt/JtGroup.h"

#include <QString>

XQHRuntimeClass DropDownList::myClass{&Button::myClass, 0, 0, "DropDownList", sizeof(DropDownList)};

namespace {

const MetaClassInitializer dropDownListRecord(&DropDownList::myClass);

constexpr std::uint32_t arrowColour = 0x282828;
constexpr double arrowBoxDepth = 0.005;
constexpr double arrowWidthShare = 0.8;
constexpr double arrowThickness = 0.05;
constexpr int leftAligned = 0;

} // namespace

JtRef<JtNode> DropDownList::buildLabel(const DisplayData& data, double width, double height) {
    JtRef<JtGroup> label(new JtGroup);
    if (JtRef<JtNode> text = createFittedTextBoard(
            &valueTexture_, QString::fromStdU16String(data.caption), data.textColour,
            data.backgroundColour, leftAligned, {width, height, 0}))
        label->appendChild(text);
    // The label is centred on the origin: with a width of 4 and a height of 1 the square's centre
    // lies at x = 1.5 and its right edge at 2.
    const DCoordinate3d rightEnd{(width - height) / 2, 0, 0};
    JtRef<JtNode> box = createBoxPrimitive({height, height, arrowBoxDepth});
    colourNode(*box, data.backgroundColour, 0);
    translateNode(*box, rightEnd);
    label->appendChild(box);
    if (JtRef<JtNode> arrow = createDownTriangle(arrowWidthShare * height, arrowThickness)) {
        colourNode(*arrow, arrowColour, 0);
        translateNode(*arrow, rightEnd);
        label->appendChild(arrow);
    }
    return label;
}
