/*
 * Builds a flat plate in one of three orientations. The list index chosen by the user is stored as
 * it is and turned into an extent by plateExtent(), where one axis gets 0. create() checks both
 * lengths first and then passes the extent to the mesh builder.
 */
#include "Korvant3D/dialogs/DlgPrimPlate.h"

#include "Korvant3D/dialogs/PrimitiveDialogRows.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"

#include <array>

namespace {

namespace PR = PrimitiveDialogRows;
using PrimPlate = DlgPrimPlate;

constexpr std::array<DialogControlRow, 12> primPlateRows = {{
    PR::groupLabel,
    PR::groupList,
    PR::label(1, u"Orientation:"),
    PR::list(PrimPlate::orientationId, 1),
    PR::label(2, u"Width:"),
    PR::edit(PrimPlate::widthId, 2),
    PR::unit(PrimPlate::widthUnitId, 2),
    PR::label(3, u"Height:"),
    PR::edit(PrimPlate::heightId, 3),
    PR::unit(PrimPlate::heightUnitId, 3),
    PR::createButton(4),
    PR::cancelButton(4),
}};
constexpr DialogTemplate primPlateLayout{PrimPlate::templateId, 0, PR::width, PR::height(4),
                                         primPlateRows};

} // namespace

DlgPrimPlate::Settings& DlgPrimPlate::remembered() {
    static Settings settings;
    return settings;
}

// The entered height runs along z for the walls but along y for a plate on the floor. For width 3
// and height 2 the results are {3, 0, 2} for the front wall, {0, 3, 2} for the side wall and {3,
// 2, 0} for the floor.
DCoordinate3d DlgPrimPlate::plateExtent(int orientation, double width, double height) {
    switch (orientation) {
    case frontWall:
        return {width, 0, height};
    case sideWall:
        return {0, width, height};
    // Takes the floor and also any index outside the enum, so there is a result for each input.
    default:
        return {width, height, 0};
    }
}

DlgPrimPlate::DlgPrimPlate() : PrimitiveDialog(templateId, u"Create Plate") {
    DialogTemplates::add(primPlateLayout);
}

void DlgPrimPlate::makeControls() {
    // Entries come first, as showValues() selects one by index. Their order has to match the
    // Orientation enum.
    fillChoices(orientationId);
    makeLengthEdits({widthId, heightId});
}

void DlgPrimPlate::showValues() {
    const Settings& values = remembered();
    setListIndex(orientationId, values.orientation);
    showLength(widthId, widthUnitId, values.width);
    showLength(heightId, heightUnitId, values.height);
}

void DlgPrimPlate::create() {
    storeGroupEntry();
    Settings& values = remembered();
    values.orientation = listIndex(orientationId);
    values.width = readLength(widthId);
    values.height = readLength(heightId);
    // Both must be positive, as the one zero in the extent comes from the orientation and not from
    // the user.
    if (!(values.width > 0 && values.height > 0)) {
        refuse(positiveMeasurementsText);
        return;
    }
    finish(createPlate(plateExtent(values.orientation, values.width, values.height)), nullptr);
}
