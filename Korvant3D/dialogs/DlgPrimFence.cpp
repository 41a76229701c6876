/*
 * Builds a fence from three lengths, two fixed materials and two optional fillings, mesh and
 * panes. Each filling has a check box that controls whether its material label and button are
 * visible, both when the values are shown and after a click. create() gathers the settings into a
 * parameters object, generates the graphic from it and attaches the object to the node.
 */
#include "Korvant3D/dialogs/DlgPrimFence.h"

#include "Korvant3D/dialogs/PrimitiveDialogRows.h"
#include "Korvant3D/scene/FenceCreationParameters.h"
#include "Korvant3D/scene/NodePropertyKeys.h"

#include <QAbstractButton>

#include <array>

namespace {

namespace PR = PrimitiveDialogRows;
using PrimFence = DlgPrimFence;

// The two labels beside the check boxes have ids, unlike the others, because showMaterialOf() must
// find them to hide them. Each shares its row with its box and button.
constexpr std::array<DialogControlRow, 23> primFenceRows = {{
    PR::groupLabel,
    PR::groupList,
    PR::label(1, u"Width:"),
    PR::edit(PrimFence::widthId, 1),
    PR::unit(PrimFence::widthUnitId, 1),
    PR::label(2, u"Depth:"),
    PR::edit(PrimFence::depthId, 2),
    PR::unit(PrimFence::depthUnitId, 2),
    PR::label(3, u"Height:"),
    PR::edit(PrimFence::heightId, 3),
    PR::unit(PrimFence::heightUnitId, 3),
    PR::label(4, u"Profile material:"),
    PR::materialButton(PrimFence::profileMaterialId, 4),
    PR::label(5, u"Post material:"),
    PR::materialButton(PrimFence::postMaterialId, 5),
    PR::checkBox(PrimFence::meshId, 6, u"Mesh"),
    PR::label(6, u"Material:", PrimFence::meshMaterialLabelId, 100),
    PR::materialButton(PrimFence::meshMaterialId, 6, 144),
    PR::checkBox(PrimFence::panesId, 7, u"Panes"),
    PR::label(7, u"Material:", PrimFence::paneMaterialLabelId, 100),
    PR::materialButton(PrimFence::paneMaterialId, 7, 144),
    PR::createButton(8),
    PR::cancelButton(8),
}};
constexpr DialogTemplate primFenceLayout{PrimFence::templateId, 0, PR::width, PR::height(8),
                                         primFenceRows};

} // namespace

DlgPrimFence::Settings& DlgPrimFence::remembered() {
    static Settings settings;
    return settings;
}

DlgPrimFence::DlgPrimFence() : PrimitiveDialog(templateId, u"Create Fence") {
    DialogTemplates::add(primFenceLayout);
}

void DlgPrimFence::makeControls() {
    Settings& values = remembered();
    makeLengthEdits({widthId, depthId, heightId});
    makeMaterialButton(profileMaterialId, values.profileMaterial);
    makeMaterialButton(postMaterialId, values.postMaterial);
    makeMaterialButton(meshMaterialId, values.meshMaterial);
    makeMaterialButton(paneMaterialId, values.paneMaterial);
    // Each triple names a check box, its material label and its material button. The lambda copies
    // the three ids, since the bindings last for one pass of the loop only.
    for (auto [boxId, labelId, buttonId] :
         {std::array{meshId, meshMaterialLabelId, meshMaterialId},
          std::array{panesId, paneMaterialLabelId, paneMaterialId}})
        if (auto* box = qobject_cast<QAbstractButton*>(control(boxId)))
            connect(box, &QAbstractButton::clicked, this,
                    [this, boxId, labelId, buttonId] { showMaterialOf(boxId, labelId, buttonId); });
}

// Reads the box itself and not the settings, so the box must hold its new state before this is
// called. A control that is not found is skipped.
void DlgPrimFence::showMaterialOf(int boxId, int labelId, int buttonId) {
    for (int id : {labelId, buttonId})
        if (QWidget* shown = control(id))
            shown->setVisible(isChecked(boxId));
}

void DlgPrimFence::showValues() {
    const Settings& values = remembered();
    showLength(widthId, widthUnitId, values.width);
    showLength(depthId, depthUnitId, values.depth);
    showLength(heightId, heightUnitId, values.height);
    setChecked(meshId, values.mesh);
    setChecked(panesId, values.panes);
    // Must follow the setChecked() calls above. Qt does not emit clicked() when a program sets a
    // box, so the connections made in makeControls() do not do this. With the defaults, the mesh
    // material is hidden and the pane material is shown.
    showMaterialOf(meshId, meshMaterialLabelId, meshMaterialId);
    showMaterialOf(panesId, paneMaterialLabelId, paneMaterialId);
}

void DlgPrimFence::create() {
    storeGroupEntry();
    Settings& values = remembered();
    values.mesh = isChecked(meshId);
    values.panes = isChecked(panesId);
    // Either length may be 0 on its own: 4 by 0 with height 2 gives a fence along one side, while
    // 0 by 0 is refused below.
    values.width = readLength(widthId);
    values.depth = readLength(depthId);
    values.height = readLength(heightId);
    // A fence along one side has no depth, or no width.
    if (!((values.width > 0 || values.depth > 0) && values.height > 0)) {
        refuse(positiveMeasurementsText);
        return;
    }
    // All four materials are passed even if mesh or panes is off; the two flags say which fillings
    // are wanted. Their order, mesh, pane, profile, post, differs from that in Settings, and a
    // swap would still compile.
    const JtRef<FenceCreationParameters> parameters(new FenceCreationParameters(
        {values.width, values.depth, values.height}, values.mesh, values.panes, values.meshMaterial,
        values.paneMaterial, values.profileMaterial, values.postMaterial));
    const JtRef<JtNode> node = generateGraphicFromParameters(*parameters);
    // Guards the two dereferences; a null node still goes on to finish().
    if (node) {
        setGraphicCreationParameters(*node, parameters.get());
        removeObstacleClass(*node);
    }
    finish(node, "Fence");
}
