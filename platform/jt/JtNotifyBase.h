// A toolkit object that remembers being changed since it was last stored or drawn.
#pragma once

#include "platform/jt/JtBase.h"

#include <cstdint>

class JT_API JtNotifyBase : public JtBase {
    JT_DECLARE_TYPE
public:
    // Marking an object changed also counts a change of the scene.
    void setModifiedFlag(bool modified);
    bool isModified() const { return modified_; }

    // Grows with every change of any toolkit object that may move a box; what is derived from
    // the scene is kept while it stands still.
    static std::uint64_t sceneChangeCount();
    // For objects that change without a modified flag of their own (meshes).
    static void noteSceneChange();

protected:
    JtNotifyBase() = default;
    JtNotifyBase(const JtNotifyBase&) = default;

private:
    bool modified_ = false;
};
