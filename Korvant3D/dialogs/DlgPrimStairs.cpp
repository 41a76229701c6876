/*
 * Asks for a tread width, a rise and two materials and generates a stairs node from them. The
 * lengths go out to the edits in showValues() and come back in create(), while create() takes the
 * materials straight from the settings that remembered() shares between the methods. The node is
 * given its creation parameters and an obstacle class before it is passed on.
 */
#include "Korvant3D/dialogs/DlgPrimStairs.h"

#include "Korvant3D/dialogs/PrimitiveDialogRows.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/StairsCreationParameters.h"

#include <array>

namespace {

namespace PR = PrimitiveDialogRows;
using PrimStairs = DlgPrimStairs;

constexpr std::array<DialogControlRow, 14> primStairsRows = {{
    PR::groupLabel,
    PR::groupList,
    PR::label(1, u"Tread width:"),
    PR::edit(PrimStairs::treadWidthId, 1),
    PR::unit(PrimStairs::treadWidthUnitId, 1),
    PR::label(2, u"Rise:"),
    PR::edit(PrimStairs::riseId, 2),
    PR::unit(PrimStairs::riseUnitId, 2),
    PR::label(3, u"Stringer material:"),
    PR::materialButton(PrimStairs::stringerMaterialId, 3),
    PR::label(4, u"Tread material:"),
    PR::materialButton(PrimStairs::treadMaterialId, 4),
    PR::createButton(5),
    PR::cancelButton(5),
}};
constexpr DialogTemplate primStairsLayout{PrimStairs::templateId, 0, PR::width, PR::height(5),
                                          primStairsRows};

} // namespace

DlgPrimStairs::Settings& DlgPrimStairs::remembered() {
    static Settings settings;
    return settings;
}

DlgPrimStairs::DlgPrimStairs() : PrimitiveDialog(templateId, u"Create Stairs") {
    DialogTemplates::add(primStairsLayout);
}

void DlgPrimStairs::makeControls() {
    Settings& values = remembered();
    makeLengthEdits({treadWidthId, riseId});
    // create() does not ask the two buttons for anything: it uses the materials in these same
    // remembered settings, so the buttons must be given the settings' own members and not copies.
    makeMaterialButton(stringerMaterialId, values.stringerMaterial);
    makeMaterialButton(treadMaterialId, values.treadMaterial);
}

void DlgPrimStairs::showValues() {
    const Settings& values = remembered();
    showLength(treadWidthId, treadWidthUnitId, values.treadWidth);
    showLength(riseId, riseUnitId, values.rise);
}

void DlgPrimStairs::create() {
    storeGroupEntry();
    Settings& values = remembered();
    values.treadWidth = readLength(treadWidthId);
    values.rise = readLength(riseId);
    // Both lengths must be above zero: 1.5 with 0 is refused, and so is NaN, which fails each
    // comparison.
    if (!(values.treadWidth > 0 && values.rise > 0)) {
        refuse(positiveMeasurementsText);
        return;
    }
    const JtRef<StairsCreationParameters> parameters(new StairsCreationParameters(
        {values.treadWidth, values.rise}, values.stringerMaterial, values.treadMaterial));
    const JtRef<JtNode> node = generateGraphicFromParameters(*parameters);
    // Only a generated node can be marked. A class it already carries is removed before
    // stairsObstacleClass is set, and finish() comes last so that it gets the node complete.
    if (node) {
        setGraphicCreationParameters(*node, parameters.get());
        removeObstacleClass(*node);
        setObstacleClass(*node, stairsObstacleClass);
    }
    finish(node, "Stairs");
}
