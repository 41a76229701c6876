// Brings the scene nodes of a loaded subtree into today's form: older 3D storage kept object
// nodes beside the graphic groups, nodes shared by several parents and stray children in the
// groups of an object node. What is done depends on the version of the text that was read.
#pragma once

#include "Korvant3D/model/ObjectVisitor.h"
#include "Korvant3D/model/TextVersion.h"

class KvObject;

class KORVANT_3D_API RepairObjectGraphics : public ObjectVisitor {
public:
    // Texts from this version on keep object nodes only in the content.
    static constexpr TextVersion firstContentOnlyVersion{1, 4, 0, 3};
    // Texts from this version on place the state display by its group's own transform.
    static constexpr TextVersion firstPlacedStatesVersion{1, 6, 5, 2};
    // Texts of this version gave an object that shows its class's graphics copies of groups
    // the class does not have.
    static constexpr TextVersion extraInheritedGroupsVersion{1, 7, 1, 6};

    explicit RepairObjectGraphics(const TextVersion& version) : version_(version) {}

    // Every descendant after its own subtree, then the object.
    void run(GraphObject* object) { walkPostOrder(object); }
    bool visit(GraphObject* object) override;

private:
    // Object nodes put directly under the node go into its content; what is no engine group
    // goes.
    static void moveObjectNodesToContent(KvObject& node);
    // A node several groups held stands once in the content of the object's parent.
    static void keepSingleParent(GraphObject& object);
    static void cleanChildren(GraphObject& object);
    // Materials that set nothing go from the node.
    static void removeEmptyMaterials(KvObject& node);
    static void removeGroupsBeyondOrigin(GraphObject& object);
    // A state group standing where its object stands moves to the display's place; an object
    // of its own keeps the indicators where they were.
    static void placeStateGroup(GraphObject& object);

    TextVersion version_;
};
