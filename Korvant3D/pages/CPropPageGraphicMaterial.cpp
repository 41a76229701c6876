#include "Korvant3D/pages/CPropPageGraphicMaterial.h"

#include "Korvant3D/dialogs/DlgObjProperties.h"
#include "Korvant3D/dialogs/PickedGraphic.h"
#include "Korvant3D/model/AttrIndexedExtrusionConfig.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/scene/KvPath.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/OptViewList.h"
#include "platform/jt/JtGroup.h"

#include <QApplication>

namespace {

// The material of every node below the node, not of the node itself.
void removeMaterialsBelow(JtNode& node) {
    auto* group = dynamic_cast<JtGroup*>(&node);
    if (!group)
        return;
    for (int i = 0; i < group->numChildren(); ++i)
        if (JtNode* child = group->child(i)) {
            removeUserMaterials(*child);
            removeMaterialsBelow(*child);
        }
}

} // namespace

void CPropPageGraphicMaterial::LoadValues() {
    const KvPath& path = host().scenePath();
    const JtMaterial* material = path.length() > 0 ? findUserMaterial(*path.last()) : nullptr;
    showMaterial(material);
    loaded_ = material ? packedMaterialOf(material, Material{}) : Material::withoutMaterial();
}

void CPropPageGraphicMaterial::CommitValues() {
    MaterialParameters values;
    if (!controls_.read(values))
        return;
    const bool active = controls_.isActive();
    const JtRef<JtMaterial> made = active ? createJtMaterial(values) : JtRef<JtMaterial>();
    const Material material =
        active ? packedMaterialOf(made.get(), Material{}) : Material::withoutMaterial();
    if (material == loaded_)
        return;
    if (!commitToExtrusion(material)) {
        JtNode* node = OwnEditedNode();
        if (!node)
            return;
        if (active)
            setNodeMaterial(*node, made.get());
        else
            removeUserMaterials(*node);
    }
    loaded_ = material;
    OptViewList::requestRedraw();
}

bool CPropPageGraphicMaterial::commitToExtrusion(const Material& material) {
    const KvPath& path = host().scenePath();
    GraphObject* object = path.graphObject();
    if (path.length() < 3 || !object ||
        PickedGraphic::classifyPickedGraphic(path) != PickedGraphic::generatedGraphic)
        return false;
    auto* configurations = dynamic_cast<AttrIndexedExtrusionConfig*>(
        object->attribute(ExtrusionObject::extConfigurationAttribute));
    if (!configurations)
        return false;
    const std::string name = getJtNodeNameUtf8(*path.node(2));
    ExtrusionConfigurationList list = configurations->value();
    for (ExtrusionConfiguration& entry : list)
        if (entry.name && *entry.name == name) {
            entry.material = material;
            configurations->set(list);
            return true;
        }
    return false;
}

void CPropPageGraphicMaterial::RemoveNestedMaterials() {
    if (JtNode* node = OwnEditedNode())
        removeMaterialsBelow(*node);
    OptViewList::requestRedraw();
    QApplication::beep();
}
