/*
 * Builds a barred area from a form, a width and a height, and gives it a material if one is set.
 * create() puts the measurements and form into a parameters object, generates the graphic from it
 * and then attaches that same object to the node. The material is not part of the parameters and
 * is applied to the finished node.
 */
#include "Korvant3D/dialogs/DlgPrimExclusionArea.h"

#include "Korvant3D/dialogs/PrimitiveDialogRows.h"
#include "Korvant3D/scene/ExclusionAreaCreationParameters.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodePropertyKeys.h"

#include <array>

namespace {

namespace PR = PrimitiveDialogRows;
using PrimArea = DlgPrimExclusionArea;

constexpr std::array<DialogControlRow, 14> primAreaRows = {{
    PR::groupLabel,
    PR::groupList,
    PR::label(1, u"Form:"),
    PR::list(PrimArea::formId, 1),
    PR::label(2, u"Width:"),
    PR::edit(PrimArea::widthId, 2),
    PR::unit(PrimArea::widthUnitId, 2),
    PR::label(3, u"Height:"),
    PR::edit(PrimArea::heightId, 3),
    PR::unit(PrimArea::heightUnitId, 3),
    PR::label(4, u"Material:"),
    PR::materialButton(PrimArea::materialId, 4),
    PR::createButton(5),
    PR::cancelButton(5),
}};
constexpr DialogTemplate primAreaLayout{PrimArea::templateId, 0, PR::width, PR::height(5),
                                        primAreaRows};

} // namespace

DlgPrimExclusionArea::Settings& DlgPrimExclusionArea::remembered() {
    static Settings settings;
    return settings;
}

DlgPrimExclusionArea::DlgPrimExclusionArea() : PrimitiveDialog(templateId, u"Create Barred Area") {
    DialogTemplates::add(primAreaLayout);
}

void DlgPrimExclusionArea::makeControls() {
    // The list needs its entries before showValues() can select one.
    fillChoices(formId);
    makeLengthEdits({widthId, heightId});
    makeMaterialButton(materialId, remembered().material);
}

void DlgPrimExclusionArea::showValues() {
    const Settings& values = remembered();
    // The form is a letter and the list works with an index: the default 'B' selects index 1.
    // create() reverses this, so index 2 is stored as 'C'.
    setListIndex(formId, values.form - u'A');
    showLength(widthId, widthUnitId, values.width);
    showLength(heightId, heightUnitId, values.height);
}

void DlgPrimExclusionArea::create() {
    storeGroupEntry();
    Settings& values = remembered();
    values.form = static_cast<char16_t>(u'A' + listIndex(formId));
    values.width = readLength(widthId);
    values.height = readLength(heightId);
    if (!(values.width > 0 && values.height > 0)) {
        refuse(positiveMeasurementsText);
        return;
    }
    // Held in a local reference because it is used twice, first to generate the graphic and later
    // as the node's creation parameters.
    const JtRef<ExclusionAreaCreationParameters> parameters(
        new ExclusionAreaCreationParameters({values.width, values.height}, values.form));
    const JtRef<JtNode> node = generateGraphicFromParameters(*parameters);
    // Both steps inside dereference the node, so they are skipped when none was generated;
    // finish() is called either way.
    if (node) {
        // With no material set, the node keeps whatever the generator gave it.
        if (values.material)
            setNodeMaterial(*node, createJtMaterial(*values.material).get());
        setGraphicCreationParameters(*node, parameters.get());
    }
    finish(node, "Barred Area");
}
