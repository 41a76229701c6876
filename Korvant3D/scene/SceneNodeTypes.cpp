/*
 * Adds the scene node classes and the model context to the toolkit's factory and removes them
 * again, both from one ordered list, so a class added to that list is covered in both directions.
 */
#include "Korvant3D/scene/SceneNodeTypes.h"

#include "Korvant3D/scene/KvCaption.h"
#include "Korvant3D/scene/KvCaptionGroup.h"
#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvModelContext.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvSankeyFlows.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"
#include "platform/jt/JtFactory.h"

#include <array>

namespace {

std::array<const JtType*, 11> sceneNodeTypes() {
    return {KvGroup::classType(),        KvObject::classType(),      KvGraphic::classType(),
            KvState::classType(),        KvStateGroup::classType(),  KvCaption::classType(),
            KvCaptionGroup::classType(), KvContent::classType(),     KvViewGraphic::classType(),
            KvSankeyFlows::classType(),  KvModelContext::classType()};
}

} // namespace

bool registerSceneNodeTypes() {
    const auto types = sceneNodeTypes();
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (!JtFactory::addType(types[i])) {
            // If the fourth type is refused, i is 3 and the types at 2, 1 and 0 are removed. The
            // refused one is not touched, since this call did not add it.
            while (i > 0)
                JtFactory::removeType(types[--i]);
            return false;
        }
    }
    return true;
}

void unregisterSceneNodeTypes() {
    const auto types = sceneNodeTypes();
    for (auto type = types.rbegin(); type != types.rend(); ++type)
        JtFactory::removeType(*type);
}
