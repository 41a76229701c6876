#include "Korvant3D/pages/CPropPageFreeMaterial.h"

#include "Korvant3D/scene/NodeMaterials.h"

CPropPageFreeMaterial::CPropPageFreeMaterial(DlgObjProperties& host)
    : CPropPageMaterialBase(host) {}

void CPropPageFreeMaterial::setFreeMaterialPageMaterial(const JtMaterial* material) {
    material_ = material
                    ? JtRef<JtMaterial>(static_cast<JtMaterial*>(material->_virtualClone().get()))
                    : JtRef<JtMaterial>();
}

void CPropPageFreeMaterial::InitPage(bool first) {
    controls_.group().SetCheckBox(true);
    if (QWidget* remove = control(removeNestedId))
        remove->hide();
    CPropPageMaterialBase::InitPage(first);
}

void CPropPageFreeMaterial::LoadValues() {
    showMaterial(material_.get());
}

void CPropPageFreeMaterial::CommitValues() {
    MaterialParameters values;
    if (!controls_.read(values))
        return;
    if (!controls_.isActive()) {
        material_ = JtRef<JtMaterial>();
        return;
    }
    if (material_)
        applyMaterialRecord(*material_, values);
    else
        material_ = createJtMaterial(values);
}
