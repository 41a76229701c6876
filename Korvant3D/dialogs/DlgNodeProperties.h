// The 3D properties dialog of a scene path inside an object (a graphic or a state group): the
// last node's name and the node pages. It closes when its path no longer holds.
#pragma once

#include "Korvant3D/dialogs/DlgObjProperties.h"

class KORVANT_3D_API DlgNodeProperties : public DlgObjProperties {
public:
    DlgNodeProperties(int menuId, QWidget* parent = nullptr);

    // The object of the path's first node.
    GraphObject* GetLocationObject() const override;
    bool HasInheritableName() const override { return false; }
    bool HasObjectOrPath() const override { return scenePath().length() > 0; }

protected:
    void LoadName() override;
    void ApplyName() override;
    // A node's name may hold any character.
    void setNameCharacters() override;
};
