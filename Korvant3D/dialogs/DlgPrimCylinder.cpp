/*
 * Takes a cylinder's measurements and its choice of shell and covers, and builds a mesh from them.
 * One settings object serves the whole class: showValues() copies it into the controls, while
 * create() and boxClicked() copy the controls back. A click on a box runs through applyCoverRule()
 * before the covers are shown again. The constructor registers the layout whose ids those methods
 * use.
 */
#include "Korvant3D/dialogs/DlgPrimCylinder.h"

#include "Korvant3D/dialogs/PrimitiveDialogRows.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"

#include <QAbstractButton>

#include <array>

namespace {

namespace PR = PrimitiveDialogRows;
using PrimCylinder = DlgPrimCylinder;

constexpr std::array<DialogControlRow, 16> primCylinderRows = {{
    PR::groupLabel,
    PR::groupList,
    PR::label(1, u"Radius:"),
    PR::edit(PrimCylinder::radiusId, 1),
    PR::unit(PrimCylinder::radiusUnitId, 1),
    PR::label(2, u"Height:"),
    PR::edit(PrimCylinder::heightId, 2),
    PR::unit(PrimCylinder::heightUnitId, 2),
    PR::label(3, u"Wall thickness:"),
    PR::edit(PrimCylinder::thicknessId, 3),
    PR::unit(PrimCylinder::thicknessUnitId, 3),
    PR::checkBox(PrimCylinder::shellId, 4, u"Create shell"),
    PR::checkBox(PrimCylinder::topCoverId, 5, u"Create top cover"),
    PR::checkBox(PrimCylinder::bottomCoverId, 6, u"Create bottom cover"),
    PR::createButton(7),
    PR::cancelButton(7),
}};
// The 7 is the row of the two buttons, so it has to grow with them when a measurement is added.
constexpr DialogTemplate primCylinderLayout{PrimCylinder::templateId, 0, PR::width, PR::height(7),
                                            primCylinderRows};

} // namespace

DlgPrimCylinder::Settings& DlgPrimCylinder::remembered() {
    // Built at the first call and kept until the program ends, so a later dialog starts from what
    // the last one left.
    static Settings settings;
    return settings;
}

// Expects the boxes as they are after the click. Without a shell, a click on one cover sets the
// other to its opposite: with only the bottom chosen, ticking the top clears the bottom, and
// unticking the top again brings the bottom back.
void DlgPrimCylinder::applyCoverRule(int clickedId, Settings& boxes) {
    if (boxes.shell)
        return;
    if (clickedId == topCoverId) {
        boxes.bottomCover = !boxes.topCover;
    } else if (clickedId == bottomCoverId) {
        boxes.topCover = !boxes.bottomCover;
    } else if (clickedId == shellId) {
        // Dropping the shell can leave two covers or none. Both become the bottom alone, none
        // becomes the bottom too, and a single cover stays as it was.
        if (boxes.topCover && boxes.bottomCover)
            boxes.topCover = false;
        else if (!boxes.topCover && !boxes.bottomCover)
            boxes.bottomCover = true;
    }
}

DlgPrimCylinder::DlgPrimCylinder() : PrimitiveDialog(templateId, u"Create Cylinder") {
    DialogTemplates::add(primCylinderLayout);
}

void DlgPrimCylinder::makeControls() {
    makeLengthEdits({radiusId, heightId, thicknessId});
    // The id is captured by value because the loop variable is gone when a click arrives. Qt emits
    // clicked() after the box has changed its state, so the slot reads the new one.
    for (int id : {shellId, topCoverId, bottomCoverId})
        if (auto* box = qobject_cast<QAbstractButton*>(control(id)))
            connect(box, &QAbstractButton::clicked, this, [this, id] { boxClicked(id); });
}

void DlgPrimCylinder::boxClicked(int id) {
    Settings& values = remembered();
    values.shell = isChecked(shellId);
    values.topCover = isChecked(topCoverId);
    values.bottomCover = isChecked(bottomCoverId);
    applyCoverRule(id, values);
    // The rule changes covers only, so the shell box needs no update.
    setChecked(topCoverId, values.topCover);
    setChecked(bottomCoverId, values.bottomCover);
}

void DlgPrimCylinder::showValues() {
    const Settings& values = remembered();
    showLength(radiusId, radiusUnitId, values.radius);
    showLength(heightId, heightUnitId, values.height);
    showOptionalLength(thicknessId, thicknessUnitId, values.thickness);
    setChecked(shellId, values.shell);
    setChecked(topCoverId, values.topCover);
    setChecked(bottomCoverId, values.bottomCover);
}

void DlgPrimCylinder::create() {
    storeGroupEntry();
    Settings& values = remembered();
    values.shell = isChecked(shellId);
    values.topCover = isChecked(topCoverId);
    values.bottomCover = isChecked(bottomCoverId);
    values.radius = readLength(radiusId);
    values.height = readLength(heightId);
    values.thickness = readOptionalLength(thicknessId);
    // An empty thickness passes and means no inner wall, but an entered 0 is refused. The negated
    // form also refuses NaN, which fails each comparison.
    if (!(values.radius > 0 && values.height > 0 && (!values.thickness || *values.thickness > 0))) {
        refuse(positiveMeasurementsText);
        return;
    }
    // A thickness takes precedence and gives a tube with equal radii at both ends. Without one,
    // the defaults (radius 0.5, height 1, all boxes ticked) use the closed primitive, and any
    // unticked box leads to the mesh built from chosen parts.
    JtRef<JtNode> node;
    if (values.thickness)
        node = createTubeMesh(values.radius, values.radius, values.height, *values.thickness,
                              values.shell, values.topCover, values.bottomCover);
    else if (values.shell && values.topCover && values.bottomCover)
        node = createCylinderPrimitive(values.radius, values.height);
    else
        node = createCylinderMesh(values.radius, values.height, values.shell, values.topCover,
                                  values.bottomCover);
    finish(node, nullptr);
}
