/*
 * Builds a cone or a cone frustum from two radii, a height and an optional wall thickness. Values
 * go from the remembered settings to the controls in showValues() and return in create(), which
 * checks them and picks one of three builders. The thickness decides first, then the covers box.
 */
#include "Korvant3D/dialogs/DlgPrimFrustum.h"

#include "Korvant3D/dialogs/PrimitiveDialogRows.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"

#include <array>

namespace {

namespace PR = PrimitiveDialogRows;
using PrimFrustum = DlgPrimFrustum;

constexpr std::array<DialogControlRow, 17> primFrustumRows = {{
    PR::groupLabel,
    PR::groupList,
    PR::label(1, u"Top radius:"),
    PR::edit(PrimFrustum::topRadiusId, 1),
    PR::unit(PrimFrustum::topRadiusUnitId, 1),
    PR::label(2, u"Bottom radius:"),
    PR::edit(PrimFrustum::bottomRadiusId, 2),
    PR::unit(PrimFrustum::bottomRadiusUnitId, 2),
    PR::label(3, u"Height:"),
    PR::edit(PrimFrustum::heightId, 3),
    PR::unit(PrimFrustum::heightUnitId, 3),
    PR::label(4, u"Wall thickness:"),
    PR::edit(PrimFrustum::thicknessId, 4),
    PR::unit(PrimFrustum::thicknessUnitId, 4),
    PR::checkBox(PrimFrustum::coversId, 5, u"Create covers"),
    PR::createButton(6),
    PR::cancelButton(6),
}};
// The number given to the height matches the button row, 6, which comes after the covers box.
constexpr DialogTemplate primFrustumLayout{PrimFrustum::templateId, 0, PR::width, PR::height(6),
                                           primFrustumRows};

} // namespace

DlgPrimFrustum::Settings& DlgPrimFrustum::remembered() {
    static Settings settings;
    return settings;
}

DlgPrimFrustum::DlgPrimFrustum() : PrimitiveDialog(templateId, u"Create Cone Frustum") {
    DialogTemplates::add(primFrustumLayout);
}

void DlgPrimFrustum::makeControls() {
    makeLengthEdits({topRadiusId, bottomRadiusId, heightId, thicknessId});
}

void DlgPrimFrustum::showValues() {
    const Settings& values = remembered();
    showLength(topRadiusId, topRadiusUnitId, values.topRadius);
    showLength(bottomRadiusId, bottomRadiusUnitId, values.bottomRadius);
    showLength(heightId, heightUnitId, values.height);
    // Thickness is optional, so a missing value has its own way to be shown and read, distinct
    // from a length of 0.
    showOptionalLength(thicknessId, thicknessUnitId, values.thickness);
    setChecked(coversId, values.covers);
}

void DlgPrimFrustum::create() {
    storeGroupEntry();
    Settings& values = remembered();
    values.covers = isChecked(coversId);
    values.topRadius = readLength(topRadiusId);
    values.bottomRadius = readLength(bottomRadiusId);
    values.height = readLength(heightId);
    values.thickness = readOptionalLength(thicknessId);
    // One radius may be 0, which makes a cone with a tip, as in the defaults with top 0 and bottom
    // 1. Two zero radii are refused, and so is an entered thickness of 0; an empty one passes.
    if (!((values.topRadius > 0 || values.bottomRadius > 0) && values.height > 0 &&
          (!values.thickness || *values.thickness > 0))) {
        refuse(positiveMeasurementsText);
        return;
    }
    // The builders take the radii in different orders: the tube wants top before bottom, the cone
    // primitive bottom before top. With the defaults the cone runs from z 0 to z 2 with radius 1
    // below and 0 above. The single covers flag is passed twice to the tube, for top and bottom,
    // and its shell is always on.
    JtRef<JtNode> node;
    if (values.thickness)
        node = createTubeMesh(values.topRadius, values.bottomRadius, values.height,
                              *values.thickness, true, values.covers, values.covers);
    else if (values.covers)
        node = createConePrimitive({0, 0, 0}, {0, 0, values.height}, values.bottomRadius,
                                   values.topRadius);
    else
        // The mantle alone: no wall, no covers.
        node = createTubeMesh(values.topRadius, values.bottomRadius, values.height, 0, true, false,
                              false);
    finish(node, nullptr);
}
