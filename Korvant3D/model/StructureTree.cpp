/*
 * Maps objects to tree categories and scene nodes to picture indexes through chains of type tests
 * in which the first match decides, so the order of the tests is part of the result.
 */
#include "Korvant3D/model/StructureTree.h"

#include "Korvant3D/model/DisplayObject.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/objects/Connector3D.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/objects/Interface3D.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvState.h"
#include "Korvant3D/scene/KvStateGroup.h"

StructureTree::Category StructureTree::treeCategory(const GraphObject& object) {
    if (object.isMemberOf(RootObject::myClass))
        return rootCategory;
    if (object.isKindOf(NwObjFolder3D::myClass))
        return folderCategory;
    if (object.isMemberOf(Interface3D::myClass))
        return interfaceCategory;
    if (object.isMemberOf(Connector3D::myClass))
        return connectorCategory;
    if (object.isKindOf(MovableObject::myClass))
        return movableCategory;
    if (object.isMemberOf(ExtrusionObject::myClass))
        return extrusionCategory;
    if (object.isKindOf(DisplayObject::myClass))
        return displayCategory;
    if (object.isMemberOf(Network3D::myClass))
        return networkCategory;
    // Reached only by objects that no class test above has claimed: a folder with a core object is
    // listed as a folder, not as bound.
    return object.coreObject() ? boundCategory : otherCategory;
}

int StructureTree::treeImageIndex(const JtNode& node, bool primary) {
    if (node.isA(KvStateGroup::classType()))
        return primary ? 9 : 19;
    // Without currentSpec a state node goes on to the tests below.
    if (currentSpec && node.isA(KvState::classType())) {
        const int style = SpecInterface::styleIndexOf(static_cast<const KvState&>(node).stateBit());
        const int image = currentSpec->stateStyle(style).imageIndex;
        // The picture for the unselected state must directly follow the selected one in the image
        // list: imageIndex 20 means 20 selected and 21 not.
        return primary ? image : image + 1;
    }
    if (node.isA(KvGraphic::classType()))
        return static_cast<const KvGraphic&>(node).hasGraphicFlag(KvGraphic::internal)
                   ? (primary ? 17 : 18)
                   : (primary ? 13 : 14);
    // The plain group test stays behind the special kinds; moved up, it would also catch nodes of
    // types derived from JtGroup.
    if (node.isA(JtGroup::classType()))
        return primary ? 3 : 15;
    return primary ? 7 : 16;
}
