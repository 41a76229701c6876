// A box of geometry in an object's default graphic group, shown, so that the object has extent.
#pragma once

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "platform/jt/JtShape.h"

#include <gtest/gtest.h>

inline void giveBox(GraphObject* object, JtBBox::Point min, JtBBox::Point max) {
    KvGraphic* group = getDefaultGraphicGroup(*object->sceneNode());
    ASSERT_NE(group, nullptr);
    group->setGraphicFlag(KvGraphic::visible, true);
    JtRef<JtAggPrimSet> shape(new JtAggPrimSet);
    ASSERT_TRUE(shape->addBox(min, max, 0));
    ASSERT_TRUE(group->appendChild(shape));
}
