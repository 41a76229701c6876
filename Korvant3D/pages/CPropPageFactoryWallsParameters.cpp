#include "Korvant3D/pages/CPropPageFactoryWallsParameters.h"

#include "Korvant3D/pages/ParameterPageRows.h"
#include "Korvant3D/scene/FactoryWallsCreationParameters.h"

namespace {

using namespace ParameterPageRows;
using W = CPropPageFactoryWallsParameters;

constexpr std::array<DialogControlRow, 20> wallRows = {{
    obstacleLabel,
    obstacleList,
    label(1, u"Width:"),
    edit(W::widthId, 1),
    unit(W::widthUnitId, 1),
    label(2, u"Depth:"),
    edit(W::depthId, 2),
    unit(W::depthUnitId, 2),
    label(3, u"Height:"),
    edit(W::heightId, 3),
    unit(W::heightUnitId, 3),
    label(4, u"Thickness:"),
    edit(W::thicknessId, 4),
    unit(W::thicknessUnitId, 4),
    label(5, u"Pane material:"),
    materialButton(W::paneMaterialId, 5),
    label(6, u"Frame material:"),
    materialButton(W::frameMaterialId, 6),
    label(7, u"Wall material:"),
    materialButton(W::wallMaterialId, 7),
}};
constexpr DialogTemplate wallLayout{W::templateId, 0, 200, 160, wallRows};

} // namespace

CPropPageFactoryWallsParameters::CPropPageFactoryWallsParameters(DlgObjProperties& host)
    : CPropPageGraphicParameters(templateId, u"Factory Wall Settings", host, obstacleListId,
                                 wallMaterialId) {
    DialogTemplates::add(wallLayout);
}

bool CPropPageFactoryWallsParameters::OnInitDialog() {
    makeLengthEdits({widthId, depthId, heightId, thicknessId});
    makeMaterialButtons({wallMaterialId, paneMaterialId, frameMaterialId});
    return CPropPageGraphicParameters::OnInitDialog();
}

void CPropPageFactoryWallsParameters::showParameters(const GraphicCreationParameters& parameters) {
    const auto* walls = dynamic_cast<const FactoryWallsCreationParameters*>(&parameters);
    if (!walls)
        return;
    const std::array<double, 4>& sizes = walls->measurements();
    showLength(widthId, widthUnitId, sizes[0]);
    showLength(depthId, depthUnitId, sizes[1]);
    showLength(heightId, heightUnitId, sizes[2]);
    showLength(thicknessId, thicknessUnitId, sizes[3]);
    showSlot(materialButton(paneMaterialId), walls->paneMaterial());
    showSlot(materialButton(frameMaterialId), walls->frameMaterial());
    showSlot(materialButton(wallMaterialId), walls->wallMaterial());
}

JtRef<GraphicCreationParameters> CPropPageFactoryWallsParameters::readParameters() const {
    const std::array<double, 4> sizes = {length(widthId), length(depthId), length(heightId),
                                         length(thicknessId)};
    if (!((sizes[0] > 0 || sizes[1] > 0) && sizes[2] > 0 && sizes[3] > 0))
        return {};
    return JtRef<GraphicCreationParameters>(new FactoryWallsCreationParameters(
        sizes, slotOf(materialButton(paneMaterialId)), slotOf(materialButton(frameMaterialId)),
        slotOf(materialButton(wallMaterialId))));
}

bool CPropPageFactoryWallsParameters::sameParameters(
    const GraphicCreationParameters& made, const GraphicCreationParameters& current) const {
    const auto* a = dynamic_cast<const FactoryWallsCreationParameters*>(&made);
    const auto* b = dynamic_cast<const FactoryWallsCreationParameters*>(&current);
    return a && b && a->isEqual(*b);
}
