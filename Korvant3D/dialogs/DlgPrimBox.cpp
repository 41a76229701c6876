/*
 * Asks for width, depth, height and an optional material, and builds a box node from them. The
 * entries live in one static Settings object: showValues fills the fields from it, and create
 * reads them back into it, checks them, generates the node and hands it to finish.
 */
#include "Korvant3D/dialogs/DlgPrimBox.h"

#include "Korvant3D/dialogs/PrimitiveDialogRows.h"
#include "Korvant3D/scene/BoxCreationParameters.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodePropertyKeys.h"

#include <array>

namespace {

namespace PR = PrimitiveDialogRows;
using PrimBox = DlgPrimBox;

constexpr std::array<DialogControlRow, 15> primBoxRows = {{
    PR::groupLabel,
    PR::groupList,
    PR::label(1, u"Width:"),
    PR::edit(PrimBox::widthId, 1),
    PR::unit(PrimBox::widthUnitId, 1),
    PR::label(2, u"Depth:"),
    PR::edit(PrimBox::depthId, 2),
    PR::unit(PrimBox::depthUnitId, 2),
    PR::label(3, u"Height:"),
    PR::edit(PrimBox::heightId, 3),
    PR::unit(PrimBox::heightUnitId, 3),
    PR::label(4, u"Material:"),
    PR::materialButton(PrimBox::materialId, 4),
    PR::createButton(5),
    PR::cancelButton(5),
}};
constexpr DialogTemplate primBoxLayout{PrimBox::templateId, 0, PR::width, PR::height(5),
                                       primBoxRows};

} // namespace

DlgPrimBox::Settings& DlgPrimBox::remembered() {
    static Settings settings;
    return settings;
}

DlgPrimBox::DlgPrimBox() : PrimitiveDialog(templateId, u"Create Box") {
    DialogTemplates::add(primBoxLayout);
}

// The button is given the remembered material itself, and create() later takes the material from
// there, not from a control.
void DlgPrimBox::makeControls() {
    makeLengthEdits({widthId, depthId, heightId});
    makeMaterialButton(materialId, remembered().material);
}

void DlgPrimBox::showValues() {
    const Settings& values = remembered();
    showLength(widthId, widthUnitId, values.width);
    showLength(depthId, depthUnitId, values.depth);
    showLength(heightId, heightUnitId, values.height);
}

void DlgPrimBox::create() {
    storeGroupEntry();
    Settings& values = remembered();
    values.width = readLength(widthId);
    values.depth = readLength(depthId);
    values.height = readLength(heightId);
    // Written as a negated "all positive", so a NaN is refused as well as zero and negative
    // lengths: 2 by 1 by 0 builds nothing.
    if (!(values.width > 0 && values.depth > 0 && values.height > 0)) {
        refuse(positiveMeasurementsText);
        return;
    }
    const JtRef<BoxCreationParameters> parameters(
        new BoxCreationParameters({values.width, values.depth, values.height}));
    const JtRef<JtNode> node = generateGraphicFromParameters(*parameters);
    // Material and parameters are attached only to a generated node, while finish is called with a
    // null one too. An unset material leaves the node as generated.
    if (node) {
        if (values.material)
            setNodeMaterial(*node, createJtMaterial(*values.material).get());
        // Keeps the measurements on the node along with the geometry made from them.
        setGraphicCreationParameters(*node, parameters.get());
    }
    finish(node, "Box");
}
