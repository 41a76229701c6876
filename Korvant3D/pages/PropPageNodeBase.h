// The base of the pages that edit a scene node of an object (a graphic or a state group inside
// it) rather than the object's settings.
#pragma once

#include "Korvant3D/pages/PropPageBase.h"

class JtNode;

class KORVANT_3D_API PropPageNodeBase : public PropPageBase {
public:
    using PropPageBase::PropPageBase;

    // The object takes its own copy of the graphics (or state graphics) the host's path leads
    // into; the host edits the path into the copy from now on; the node to edit, or null
    // without path.
    virtual JtNode* OwnEditedNode();
    // The object whose node the page edits: a node dialog's path's object, else the host's
    // location.
    GraphObject* GetEditedObject() const;
};
