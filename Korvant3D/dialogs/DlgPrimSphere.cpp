/*
 * Asks for one radius and builds a sphere from it. showValues() fills the edit from the settings
 * that remembered() keeps, and create() writes the typed radius back to them before checking it
 * and handing the new sphere to finish().
 */
#include "Korvant3D/dialogs/DlgPrimSphere.h"

#include "Korvant3D/dialogs/PrimitiveDialogRows.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"

#include <array>

namespace {

namespace PR = PrimitiveDialogRows;
using PrimSphere = DlgPrimSphere;

constexpr std::array<DialogControlRow, 7> primSphereRows = {{
    PR::groupLabel,
    PR::groupList,
    PR::label(1, u"Radius:"),
    PR::edit(PrimSphere::radiusId, 1),
    PR::unit(PrimSphere::radiusUnitId, 1),
    PR::createButton(2),
    PR::cancelButton(2),
}};
constexpr DialogTemplate primSphereLayout{PrimSphere::templateId, 0, PR::width, PR::height(2),
                                          primSphereRows};

} // namespace

DlgPrimSphere::Settings& DlgPrimSphere::remembered() {
    static Settings settings;
    return settings;
}

DlgPrimSphere::DlgPrimSphere() : PrimitiveDialog(templateId, u"Create Sphere") {
    DialogTemplates::add(primSphereLayout);
}

void DlgPrimSphere::makeControls() {
    makeLengthEdits({radiusId});
}

void DlgPrimSphere::showValues() {
    showLength(radiusId, radiusUnitId, remembered().radius);
}

void DlgPrimSphere::create() {
    storeGroupEntry();
    Settings& values = remembered();
    values.radius = readLength(radiusId);
    // Written as a negated comparison so that NaN is refused along with zero and negative radii;
    // radius <= 0 would let NaN through.
    if (!(values.radius > 0)) {
        refuse(positiveMeasurementsText);
        return;
    }
    finish(createSpherePrimitive(values.radius), nullptr);
}
