/*
 * Asks for width, depth and height and passes a box primitive of that size to finish. Unlike the
 * box dialog, it offers no material and attaches no creation parameters to the result. The three
 * lengths go through one static Settings object, which showValues reads and create overwrites.
 */
#include "Korvant3D/dialogs/DlgPrimCube.h"

#include "Korvant3D/dialogs/PrimitiveDialogRows.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"

#include <array>

namespace {

namespace PR = PrimitiveDialogRows;
using PrimCube = DlgPrimCube;

// The last argument of each row helper is its row for labels, edits and units; the buttons stand
// in row 4, the number the template height is computed from.
constexpr std::array<DialogControlRow, 13> primCubeRows = {{
    PR::groupLabel,
    PR::groupList,
    PR::label(1, u"Width:"),
    PR::edit(PrimCube::widthId, 1),
    PR::unit(PrimCube::widthUnitId, 1),
    PR::label(2, u"Depth:"),
    PR::edit(PrimCube::depthId, 2),
    PR::unit(PrimCube::depthUnitId, 2),
    PR::label(3, u"Height:"),
    PR::edit(PrimCube::heightId, 3),
    PR::unit(PrimCube::heightUnitId, 3),
    PR::createButton(4),
    PR::cancelButton(4),
}};
constexpr DialogTemplate primCubeLayout{PrimCube::templateId, 0, PR::width, PR::height(4),
                                        primCubeRows};

} // namespace

// Shared by all instances for the life of the program, so a new dialog starts with the lengths
// last read by create().
DlgPrimCube::Settings& DlgPrimCube::remembered() {
    static Settings settings;
    return settings;
}

DlgPrimCube::DlgPrimCube() : PrimitiveDialog(templateId, u"Create Cuboid") {
    DialogTemplates::add(primCubeLayout);
}

void DlgPrimCube::makeControls() {
    makeLengthEdits({widthId, depthId, heightId});
}

void DlgPrimCube::showValues() {
    const Settings& values = remembered();
    showLength(widthId, widthUnitId, values.width);
    showLength(depthId, depthUnitId, values.depth);
    showLength(heightId, heightUnitId, values.height);
}

void DlgPrimCube::create() {
    storeGroupEntry();
    Settings& values = remembered();
    values.width = readLength(widthId);
    values.depth = readLength(depthId);
    values.height = readLength(heightId);
    // One length that is zero, negative or NaN is enough to refuse, before any geometry is made.
    if (!(values.width > 0 && values.depth > 0 && values.height > 0)) {
        refuse(positiveMeasurementsText);
        return;
    }
    finish(createBoxPrimitive({values.width, values.depth, values.height}), nullptr);
}
