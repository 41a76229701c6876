// The "Material" page of a picked graphic: the graphic's own material or none; the generated
// graphic of an extrusion takes it into the object's configuration of its name.
#pragma once

#include "Korvant3D/model/Material.h"
#include "Korvant3D/pages/CPropPageMaterialBase.h"

class KORVANT_3D_API CPropPageGraphicMaterial : public CPropPageMaterialBase {
public:
    using CPropPageMaterialBase::CPropPageMaterialBase;

    Kind pageKind() const override { return Kind::graphicMaterial; }
    void LoadValues() override;
    void CommitValues() override;
    void RemoveNestedMaterials() override;

    // The material last loaded, packed.
    const Material& loadedMaterial() const { return loaded_; }

private:
    // True when the extrusion took the material into the configuration of the graphic's name.
    bool commitToExtrusion(const Material& material);

    Material loaded_ = Material::withoutMaterial();
};
