/*
 * Builds factory walls from four lengths and three materials. The lengths pass through the edits
 * and are read back in create(), whereas the materials are taken straight from the remembered
 * settings that makeControls() handed to the material buttons. The resulting parameters object
 * generates the graphic and is then attached to it.
 */
#include "Korvant3D/dialogs/DlgPrimFactoryWalls.h"

#include "Korvant3D/dialogs/PrimitiveDialogRows.h"
#include "Korvant3D/scene/FactoryWallsCreationParameters.h"
#include "Korvant3D/scene/NodePropertyKeys.h"

#include <array>

namespace {

namespace PR = PrimitiveDialogRows;
using PrimWalls = DlgPrimFactoryWalls;

constexpr std::array<DialogControlRow, 22> primWallRows = {{
    PR::groupLabel,
    PR::groupList,
    PR::label(1, u"Width:"),
    PR::edit(PrimWalls::widthId, 1),
    PR::unit(PrimWalls::widthUnitId, 1),
    PR::label(2, u"Depth:"),
    PR::edit(PrimWalls::depthId, 2),
    PR::unit(PrimWalls::depthUnitId, 2),
    PR::label(3, u"Height:"),
    PR::edit(PrimWalls::heightId, 3),
    PR::unit(PrimWalls::heightUnitId, 3),
    PR::label(4, u"Thickness:"),
    PR::edit(PrimWalls::thicknessId, 4),
    PR::unit(PrimWalls::thicknessUnitId, 4),
    PR::label(5, u"Wall material:"),
    PR::materialButton(PrimWalls::wallMaterialId, 5),
    PR::label(6, u"Pane material:"),
    PR::materialButton(PrimWalls::paneMaterialId, 6),
    PR::label(7, u"Frame material:"),
    PR::materialButton(PrimWalls::frameMaterialId, 7),
    PR::createButton(8),
    PR::cancelButton(8),
}};
// Row 8 holds the buttons; this height and both button rows must change together when a row is
// inserted.
constexpr DialogTemplate primWallLayout{PrimWalls::templateId, 0, PR::width, PR::height(8),
                                        primWallRows};

} // namespace

DlgPrimFactoryWalls::Settings& DlgPrimFactoryWalls::remembered() {
    // Shared by all dialogs of this class. create() writes the lengths here before checking them,
    // so refused entries are remembered as well.
    static Settings settings;
    return settings;
}

DlgPrimFactoryWalls::DlgPrimFactoryWalls() : PrimitiveDialog(templateId, u"Create Factory Walls") {
    DialogTemplates::add(primWallLayout);
}

void DlgPrimFactoryWalls::makeControls() {
    Settings& values = remembered();
    makeLengthEdits({widthId, depthId, heightId, thicknessId});
    // Each button is tied to one member of the shared settings, which is why create() has no line
    // that reads a material control.
    makeMaterialButton(wallMaterialId, values.wallMaterial);
    makeMaterialButton(paneMaterialId, values.paneMaterial);
    makeMaterialButton(frameMaterialId, values.frameMaterial);
}

void DlgPrimFactoryWalls::showValues() {
    const Settings& values = remembered();
    showLength(widthId, widthUnitId, values.width);
    showLength(depthId, depthUnitId, values.depth);
    showLength(heightId, heightUnitId, values.height);
    showLength(thicknessId, thicknessUnitId, values.thickness);
}

void DlgPrimFactoryWalls::create() {
    storeGroupEntry();
    Settings& values = remembered();
    values.width = readLength(widthId);
    values.depth = readLength(depthId);
    values.height = readLength(heightId);
    values.thickness = readLength(thicknessId);
    // Width or depth may be 0 for walls along one side, but not both: 60 by 0 passes and 0 by 0 is
    // refused. Height and thickness must be positive in either case.
    if (!((values.width > 0 || values.depth > 0) && values.height > 0 && values.thickness > 0)) {
        refuse(positiveMeasurementsText);
        return;
    }
    // The materials go in as pane, frame, wall, unlike the order wall, pane, frame in Settings.
    // All three have the same type, so the compiler would not notice a swap.
    const JtRef<FactoryWallsCreationParameters> parameters(new FactoryWallsCreationParameters(
        {values.width, values.depth, values.height, values.thickness}, values.paneMaterial,
        values.frameMaterial, values.wallMaterial));
    const JtRef<JtNode> node = generateGraphicFromParameters(*parameters);
    // The generator may return no node, and both calls dereference it.
    if (node) {
        setGraphicCreationParameters(*node, parameters.get());
        // Done for walls and fences alike, but not for the barred area or the rack.
        removeObstacleClass(*node);
    }
    finish(node, "Factory Walls");
}
