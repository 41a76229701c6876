#include "Korvant3D/pages/CPropPageFenceParameters.h"

#include "Korvant3D/pages/ParameterPageRows.h"
#include "Korvant3D/scene/FenceCreationParameters.h"

#include <QCheckBox>

namespace {

using namespace ParameterPageRows;
using F = CPropPageFenceParameters;

constexpr std::array<DialogControlRow, 21> fenceRows = {{
    obstacleLabel,
    obstacleList,
    label(1, u"Width:"),
    edit(F::widthId, 1),
    unit(F::widthUnitId, 1),
    label(2, u"Depth:"),
    edit(F::depthId, 2),
    unit(F::depthUnitId, 2),
    label(3, u"Height:"),
    edit(F::heightId, 3),
    unit(F::heightUnitId, 3),
    checkBox(F::meshId, 4, u"Mesh"),
    {F::meshMaterialLabelId, DialogControlKind::staticText, 0, 100, top(4) + 2, 40, 8,
     u"Material:"},
    {F::meshMaterialId, DialogControlKind::placeholder, 0, 144, top(4), 40, 14},
    checkBox(F::panesId, 5, u"Panes"),
    {F::paneMaterialLabelId, DialogControlKind::staticText, 0, 100, top(5) + 2, 40, 8,
     u"Material:"},
    {F::paneMaterialId, DialogControlKind::placeholder, 0, 144, top(5), 40, 14},
    label(6, u"Profile material:"),
    materialButton(F::profileMaterialId, 6),
    label(7, u"Post material:"),
    materialButton(F::postMaterialId, 7),
}};
constexpr DialogTemplate fenceLayout{F::templateId, 0, 200, 160, fenceRows};

} // namespace

CPropPageFenceParameters::CPropPageFenceParameters(DlgObjProperties& host)
    : CPropPageGraphicParameters(templateId, u"Fence Settings", host, obstacleListId,
                                 postMaterialId) {
    DialogTemplates::add(fenceLayout);
}

QCheckBox* CPropPageFenceParameters::meshBox() const {
    return dynamic_cast<QCheckBox*>(control(meshId));
}

QCheckBox* CPropPageFenceParameters::panesBox() const {
    return dynamic_cast<QCheckBox*>(control(panesId));
}

bool CPropPageFenceParameters::OnInitDialog() {
    makeLengthEdits({widthId, depthId, heightId});
    makeMaterialButtons({meshMaterialId, paneMaterialId, profileMaterialId, postMaterialId});
    for (auto [box, labelId, buttonId] :
         {std::tuple{meshBox(), int(meshMaterialLabelId), int(meshMaterialId)},
          std::tuple{panesBox(), int(paneMaterialLabelId), int(paneMaterialId)}})
        if (box)
            QObject::connect(box, &QCheckBox::toggled, this, [this, box, labelId, buttonId] {
                showMaterialsOf(box, labelId, buttonId);
            });
    return CPropPageGraphicParameters::OnInitDialog();
}

void CPropPageFenceParameters::showMaterialsOf(const QCheckBox* box, int labelId, int buttonId) {
    for (int id : {labelId, buttonId})
        if (QWidget* shown = control(id))
            shown->setVisible(box && box->isChecked());
}

void CPropPageFenceParameters::showParameters(const GraphicCreationParameters& parameters) {
    const auto* fence = dynamic_cast<const FenceCreationParameters*>(&parameters);
    if (!fence)
        return;
    showLength(widthId, widthUnitId, fence->measurements()[0]);
    showLength(depthId, depthUnitId, fence->measurements()[1]);
    showLength(heightId, heightUnitId, fence->measurements()[2]);
    meshBox()->setChecked(fence->mesh());
    panesBox()->setChecked(fence->panes());
    showMaterialsOf(meshBox(), meshMaterialLabelId, meshMaterialId);
    showMaterialsOf(panesBox(), paneMaterialLabelId, paneMaterialId);
    showSlot(materialButton(meshMaterialId), fence->meshMaterial());
    showSlot(materialButton(paneMaterialId), fence->paneMaterial());
    showSlot(materialButton(profileMaterialId), fence->profileMaterial());
    showSlot(materialButton(postMaterialId), fence->postMaterial());
}

JtRef<GraphicCreationParameters> CPropPageFenceParameters::readParameters() const {
    const std::array<double, 3> measurements = {length(widthId), length(depthId), length(heightId)};
    // A fence along one side has no depth, or no width.
    if (!((measurements[0] > 0 || measurements[1] > 0) && measurements[2] > 0))
        return {};
    return JtRef<GraphicCreationParameters>(new FenceCreationParameters(
        measurements, meshBox()->isChecked(), panesBox()->isChecked(),
        slotOf(materialButton(meshMaterialId)), slotOf(materialButton(paneMaterialId)),
        slotOf(materialButton(profileMaterialId)), slotOf(materialButton(postMaterialId))));
}

bool CPropPageFenceParameters::sameParameters(const GraphicCreationParameters& made,
                                              const GraphicCreationParameters& current) const {
    const auto* a = dynamic_cast<const FenceCreationParameters*>(&made);
    const auto* b = dynamic_cast<const FenceCreationParameters*>(&current);
    return a && b && a->isEqual(*b);
}
