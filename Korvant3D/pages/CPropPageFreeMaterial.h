// The "Material" page of a material that belongs to nothing yet, such as the one behind a
// material button: the dialog that shows it hands the material in and reads the result back.
#pragma once

#include "Korvant3D/pages/CPropPageMaterialBase.h"

class KORVANT_3D_API CPropPageFreeMaterial : public CPropPageMaterialBase {
public:
    explicit CPropPageFreeMaterial(DlgObjProperties& host);

    Kind pageKind() const override { return Kind::freeMaterial; }
    void LoadValues() override;
    // Off: the page holds no material; on: its material takes the values, a new one when it
    // had none.
    void CommitValues() override;
    void InitPage(bool first) override;

    // The page edits a copy of the material; none for null.
    void setFreeMaterialPageMaterial(const JtMaterial* material);
    // Null for none.
    JtMaterial* material() const { return material_.get(); }

private:
    JtRef<JtMaterial> material_;
};
