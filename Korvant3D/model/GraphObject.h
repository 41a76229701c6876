// The 3D object: one for every object and class of the core's model that has a 3D appearance.
// The objects of a model form one tree under its root; an object derives from its origin (the
// class object of the same class) and knows its heirs; it may stand for a core object, which it
// reaches through the core's facade only, and it shows itself through its scene node.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/AddressTable.h"
#include "Korvant3D/model/DeletionNotifier.h"
#include "KorvantBase/XQHRuntimeClass.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "platform/jt/JtBBox.h"
#include "platform/jt/JtRefCounted.h"
#include "platform/jt/JtSquareMatrix.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class AnimationData;
class AttrIndexedAnimations;
class Attribute;
class Attribute_String;
class JtGroup;
class JtNode;
class JtString;
class KvContent;
class KvGraphic;
class KvObject;
class KvPath;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class VantrixAPI;
struct FCoordinate3DPair;
struct FillingInformation;
template <class Entry> class MUAnimationRedirections;

class KORVANT_3D_API GraphObject : public DeletionNotifier {
public:
    enum StateFlag : std::uint8_t {
        deleting = 1,
        deleted = 2,
        statisticsObject = 4,
        stateObject = 8,
        notCopiedWithParent = 16,
        createdWithObject = 32,
    };
    // The flags a new object takes over from the one it is made from.
    static constexpr std::uint8_t inheritedFlags =
        statisticsObject | stateObject | notCopiedWithParent;
    static constexpr const char* defaultName = "Object_";

    static XQHRuntimeClass myClass;
    // The number the class took from the base library's class counter: the upper half of the
    // keys of the attributes it declares.
    static const std::int32_t classNumber;

    // The settings every 3D object has, by their place in the attribute table.
    enum AttributeIndex : int {
        nameAttribute = 0,
        internalAttribute = 1,
        visibleGraphicsAttribute = 2,
        internalGraphicsAttribute = 3,
        lockedGraphicsAttribute = 4,
        graphicSettingsAttribute = 5,
        positionAttribute = 6,
        showContentAttribute = 7,
        scaleAttribute = 8,
        mirrorAttribute = 9,
        rotationAttribute = 10,
        muAniPathsAttribute = 11,
        animationObjectAttribute = 12,
        autoGraphicsActiveAttribute = 13,
        muSideToAttachAttribute = 14,
        muAniAreaAttribute = 15,
        stateSettingsAttribute = 16,
    };
    static constexpr int lastAttributeIndex = stateSettingsAttribute;
    // The side a unit attaches to on an object made without origin.
    static constexpr std::int32_t defaultMUSideToAttach = 11;

    // Entered under no parent's child list and no origin's heirs yet (create does both). Modes 0
    // and 1 derive from the given object; 2 from its folder origin; any other mode from the given
    // object's own origin.
    GraphObject(GraphObject* parent, GraphObject* origin, int mode);
    GraphObject(const GraphObject&) = delete;
    GraphObject& operator=(const GraphObject&) = delete;
    // Closes the object's part of the scene, tells its observers, deletes its children, leaves
    // its parent and origin, and leaves its heirs to themselves.
    virtual ~GraphObject();

    // An object of the class under the parent (appended to its children), its origin resolved.
    template <class Class>
    static Class* create(GraphObject* parent, GraphObject* origin, int mode) {
        auto* object = new Class(parent, origin, mode);
        if (parent)
            parent->addChild(object, 1);
        // Only the complete object knows its class, which its origin must have.
        object->setOrigin(object->originLink());
        object->resolveOrigin();
        // Its values came from the given object: without it as origin they must be its own,
        // and so must those of an object between them when its origin lies above the given one.
        if (origin && !object->hasRealOrigin())
            object->takeOwnValues();
        else if (origin && object->origin_ != origin)
            object->takeOwnValuesNotSharedWith(*object->origin_);
        // The placement it took came without announcement.
        if (origin)
            object->updateTransformation();
        return object;
    }
    static GraphObject* createGraphObject(GraphObject* parent, GraphObject* origin, int mode) {
        return create<GraphObject>(parent, origin, mode);
    }
    // Objects alive in the process.
    static int liveObjectCount();
    // Numbers the engine's class records, once, so that kind tests work.
    static void numberClasses();

    virtual const XQHRuntimeClass* getMetaClass() const;
    bool isMemberOf(const XQHRuntimeClass& record) const { return getMetaClass() == &record; }
    bool isKindOf(const XQHRuntimeClass& record) const { return getMetaClass()->isKindOf(&record); }

    // Deletes the heirs first, then the object with its children.
    virtual void deleteObject();

    // The settings table: null outside it and in a slot whose kind the engine does not hold.
    Attribute* attribute(int index) const;
    int attributeCount() const { return static_cast<int>(attributes_.size()); }
    // Announced before and after every change of one of the object's attributes, and of an
    // attribute of its origin whose value it shares; `source` is the core object when the core
    // made the change.
    virtual void attributeWillChange(Attribute* attribute);
    virtual void attributeChanged(Attribute* attribute, const void* source);

    // Origin and heirs. The origin is null (none), the object itself (its own class, or an
    // origin path waits to be resolved) or a class object of exactly the same class.
    virtual void addHeir(GraphObject* heir);
    void removeHeir(GraphObject* heir);
    // An origin of another class makes the object its own origin, its path kept as pending.
    void setOrigin(GraphObject* newOrigin);
    // For an object that is its own origin: the pending origin path looked up from the object.
    void resolveOrigin();
    // The real origin, resolving a pending one first; none while a 3D text is read.
    GraphObject* getOrigin();
    // The class in the class library the object derives from; none for an object without real
    // origin, without parent or directly in a folder.
    GraphObject* findFolderOrigin() const;
    bool hasRealOrigin() const { return origin_ && origin_ != this; }
    GraphObject* originLink() const { return origin_; }
    const std::string& pendingOriginPath() const { return pendingOriginPath_; }
    void setPendingOriginPath(std::string path) { pendingOriginPath_ = std::move(path); }
    bool derivesFrom(const GraphObject* object) const;
    int heirCount() const { return static_cast<int>(heirs_.size()); }
    GraphObject* heir(int index) const { return heirs_[static_cast<std::size_t>(index)]; }
    int heirIndex() const { return heirIndex_; }

    // The core object. Linking records this object with the core and marks the node bound.
    virtual void linkCoreObject(NwObj* coreObject, bool afterwards);
    virtual void unlinkCoreObject();
    // Also tells the core that the object has no 3D object any more.
    void unbindCoreObject();
    NwObj* coreObject() const { return coreObject_; }
    // The object itself or, without a core object, its nearest parent with one: what a 3D part
    // stands for in the model. Null when none up to the root has one.
    GraphObject* nearestBound() const;
    NwObj* nearestCoreObject() const {
        const GraphObject* bound = nearestBound();
        return bound ? bound->coreObject_ : nullptr;
    }

    // Names and paths. The name is the object's own or, without one, its origin's.
    const char* getName() const;
    bool hasOwnName() const;
    // Null: the name is inherited again.
    void setName(const char* name);
    // An empty name becomes "Object_".
    void setUniqueName(const char* name);
    // A letter, "#" or "_" first, then letters, decimal digits, "#" or "_" (UTF-8, letters and
    // digits of every script); false for no text and for a malformed one.
    static bool isValidName(const char* text);
    // Dotted names from the root; the root is ".". Valid until the next path is built.
    virtual const char* getPath() const;
    // The path from `from` (the root when null) to this object, as findByPath resolves it
    // from there. Valid until the next relative path is built.
    const char* getRelativePath(const GraphObject* from) const;
    // The tool tip in a 3D view: a handle's from its path, a sensor's from its line followed by
    // the core's sensor text, any other object's from its core object or, for an object of the
    // 3D side alone, from the nearest one above bound to the core, after the path from there.
    // Empty when no object up the tree is bound.
    std::string buildTooltip() const;
    // Null for no path, the object itself for "". "*." and "." start at the root, "~" goes
    // one level up; names compare without regard to case and find stationary objects only.
    virtual GraphObject* findByPath(const char* path);
    // The root object of the model, or the top of this object's tree while there is none.
    GraphObject* root();

    // The tree. The flag is the containers' own (folders and frames keep their order).
    virtual void addChild(GraphObject* child, int flag);
    virtual void removeChild(GraphObject* child);
    void setParent(GraphObject* newParent);
    // Right behind the sibling, or first without one.
    void moveAfterSibling(GraphObject* sibling);
    GraphObject* parent() const { return parent_; }
    GraphObject* firstChild() const { return firstChild_; }
    GraphObject* lastChild() const { return lastChild_; }
    GraphObject* nextSibling() const { return nextSibling_; }
    GraphObject* prevSibling() const { return prevSibling_; }

    // Walks: children from the last to the first (the next read before the callback runs, so it
    // may remove the one it gets), heirs from the last index. A false answer skips the subtree;
    // the Until form stops altogether and says whether it ran through.
    using Visit = std::function<bool(GraphObject*)>;
    static void visitChildren(GraphObject* object, const Visit& visit, bool includeSelf);
    static bool visitChildrenUntil(GraphObject* object, const Visit& visit, bool includeSelf);
    static void visitHeirs(GraphObject* object, const Visit& visit, bool includeSelf);
    // The object and then its parents up to the root, up to the first false answer.
    static void visitAncestors(GraphObject* object, const Visit& visit, bool includeSelf);

    virtual void select() { selected_ = true; }
    virtual void deselect() { selected_ = false; }
    bool isSelected() const { return selected_; }

    bool hasFlag(StateFlag flag) const { return (stateFlags_ & flag) != 0; }
    void setFlag(StateFlag flag, bool on) {
        stateFlags_ = static_cast<std::uint8_t>(on ? stateFlags_ | flag : stateFlags_ & ~flag);
    }
    KvObject* sceneNode() const { return sceneNode_.get(); }

    // Generated graphics wait to be made again before the next drawing: the object's own, or
    // one in its subtree (marked here and up the parents as long as they were up to date).
    bool defaultGraphicValid() const { return defaultGraphicValid_; }
    bool subtreeDefaultGraphicsValid() const { return subtreeDefaultGraphicsValid_; }
    void invalidateDefaultGraphic();

    // Engine-wide: the origin an object had before its inheritance changed, and the first byte
    // of its state settings before they changed; a destroyed object leaves both.
    static AddressTable<GraphObject*>& rememberedOrigins();
    static AddressTable<std::uint8_t>& rememberedStates();

    // Placement and geometry, reactions to setting changes, inheritance of structure.
    // Transforms are used with row vectors (a point p lands at p × M, translation in the last
    // row); world(o) = local(o) × world(parent(o)).
    using Matrix4 = JtSquareMatrix<double, 4>;
    // Scale (x, y, z), then offset (x, y, z).
    using WorldScale = std::array<double, 6>;
    static constexpr WorldScale neutralWorldScale{1, 1, 1, 0, 0, 0};
    // One outline point and the range in z.
    struct Extent {
        double x = 0;
        double y = 0;
        double lowestZ = 0;
        double highestZ = 0;
    };
    // The points and outline sides that building blocks and connectors ask for.
    enum SideType : int {
        sideNone = 0,
        sideLowX = 1,
        sideHighX = 2,
        sideTowards = 16,
        sideHighY = 257,
        sideLowY = 258,
        sideTop = 513, // the top centre as a point, the centre as an outline point
    };

    // The matrix in the parent's frame from Position, Mirror and Rotation (mirrored, turned,
    // moved; Scale reaches the scene through the world scale). Engine-wide record, overwritten
    // by the next call.
    virtual const Matrix4& getLocalMatrix();
    // The scene node's transform rewritten from that matrix.
    virtual void updateTransformation();
    // The inverse of the base matrix above, overrides not consulted; its own record.
    const Matrix4& getInverseLocalMatrix() const;
    // The identity for an object without parent.
    void getWorldMatrix(Matrix4& out);
    // world(this) × inverse(world(other)), and its translation.
    void getMatrixRelativeTo(GraphObject* other, Matrix4& out);
    DCoordinate3d getPositionRelativeTo(GraphObject* other);
    // Carries points of the object's frame (of its parent's without includeSelf) into the
    // ancestor's: matrix := local(self) × … × local(child of ancestor); the inverse carries them
    // back (matrix := inverse chain × matrix). False when the ancestor is not above the object.
    bool getChainMatrix(bool includeSelf, const GraphObject* ancestor, Matrix4& matrix) const;
    bool getInverseChainMatrix(bool includeSelf, const GraphObject* ancestor,
                               Matrix4& matrix) const;
    // The origin of b in the frame of a, through their nearest common ancestor.
    static DCoordinate3d getPositionInFrameOf(const GraphObject* a, const GraphObject* b);
    // The placement in the frame the object belongs to, as the walking workers see it: its
    // node's placement, then that of each instance above it up to the outermost one inside a
    // folder; a class above it ends the walk.
    Matrix4 getFrameWorldMatrix() const;
    // The stair runs of the stairs in the object's graphic groups and in those of the frames it
    // holds, placed by the matrix, appended to `runs`.
    void collectStairsPaths(std::vector<FCoordinate3DPair>& runs, const Matrix4& matrix);
    // The scale of the object in the world: free 3D objects multiply their parents' in, bound
    // ones start afresh.
    void accumulateWorldScale(WorldScale& record) const;
    // The world scale, from the neutral record, onto the scene node.
    void updateWorldScale();

    // The scene node's box in the object's own frame (engine-wide record).
    const JtBBox& getBoundingBox(bool includeOtherNodes) const;
    // Where captions stand by default: the lower corner of the object's box in its unscaled
    // frame, to a thousandth; false for an empty box.
    bool getStandardCaptionPosition(DCoordinate3d& position) const;
    // The object's box under the matrix, added to `out`.
    virtual void getBoundingBoxIn(const Matrix4& matrix, JtBBox& out) const;
    // Extends `out` by the 26 lattice points of the box (all but its centre) under the matrix.
    static void transformBox(const Matrix4& matrix, JtBBox& out, const JtBBox& box);
    static void extendBoxByTransformedPoint(const Matrix4& matrix, JtBBox& box,
                                            const DCoordinate3d& point);
    // The raw box of the graphic groups alone; false, with the unit box of height 0 round the
    // origin, when they hold no geometry.
    bool getGraphicsBox(JtBBox& out) const;
    // A point of the bounding box by type (the base class ignores the flag); sideTowards takes
    // the point where the ray from the centre to `towards` leaves the box.
    virtual DCoordinate3d getReferencePoint(int type, bool flag,
                                            const DCoordinate3d* towards) const;
    virtual Extent getExtent(int type, bool flag) const;
    // Moves an extent from the object's frame into its parent's: turned and moved, neither
    // mirrored nor scaled.
    void placeAnchor(Extent& extent) const;
    // True when the object or an ancestor is bound to a core object, the matrix collecting the
    // corrections on the way.
    virtual bool isBoundToCore(Matrix4& correction) const;
    // Data older than 1.6.14.2 kept the MU paths of objects carried by robot arms in the arm's
    // frame: the heirs first, then the object's paths and those of the stationary objects
    // below it are taken into the object's own frame.
    static void convertMUPathFrames(GraphObject* object);
    // Every point of the MU paths whose points have eight values, taken through the matrix;
    // the identity only makes an inherited list with such paths the object's own.
    void transformMUPaths(const Matrix4& matrix);
    // The object kinds by code, as the facade and the folders ask for them.
    bool isOfType(int code) const;
    // Re-parents the object (when the parent differs) and sets its name (empty for none).
    static void setParentAndName(GraphObject* newParent, GraphObject* object, const char* name);

    // Re-derives the object from a new origin (none drops it), and its children that are not
    // bound to core objects from the namesakes among the new origin's children. With
    // compareValues the values that differ from the new origin's become own; without, the
    // values not shared with it do first.
    static void changeOrigin(GraphObject* object, GraphObject* newOrigin, bool compareValues);
    // Every inherited value that the new origin would change becomes own.
    static void keepAppearance(GraphObject* object, GraphObject* newOrigin);
    static void reinheritAttributes(GraphObject* object, bool compareValues);
    // Every heir loses its origin keeping what it shows; with recursive the children's heirs too.
    static void detachHeirs(GraphObject* object, bool recursive);
    // Every heir of the old origin is re-derived from the new one (or from none).
    static void rebaseHeirs(GraphObject* oldOrigin, GraphObject* newOrigin);
    // The object (its values made own) and its subtree get the new origin, their former origins
    // remembered meanwhile; the path form takes the former origin from the pending path and
    // keeps the values as they are.
    static void redefineInheritance(GraphObject* object, GraphObject* newOrigin);
    static void redefineInheritanceFromPath(GraphObject* object, GraphObject* newOrigin);
    // Brings the object and its subtree into line with their core objects (RepairObject).
    void repairTree();
    // Every descendant of an object imported on its own becomes a plain stationary object.
    void reworkImportedDescendants();
    // The scene nodes of the object and its subtree, as older 3D storage left them, brought
    // into today's form (the version of the text being loaded decides what is done).
    void repairGraphicsTree();
    // The object and everything derived from it give way to objects of the target class, each
    // in its place with its name, settings, graphics, children and core object. Null, with
    // nothing changed, for a derived object and for a class that cannot be a target.
    GraphObject* changeClass(const XQHRuntimeClass& target);
    // One object of a copied subtree derives from its counterpart in the source, found by its
    // path relative to the copy root. Always true, so that a walk descends everywhere.
    static bool rederiveFromCounterpart(GraphObject* source, const GraphObject* copyRoot,
                                        GraphObject* object);
    // A new object of the same class under the parent, derived from this one by the mode.
    virtual GraphObject* createCopy(int mode, GraphObject* parent, int flag);
    // That copy with copies of the children that are not bound to core objects (nor marked
    // notCopiedWithParent; with mode 6 only those made with the object).
    virtual GraphObject* duplicate(GraphObject* parent, int mode, int flag);
    // Copies of the source's children that are not bound to core objects, derived from them,
    // into the object, and the same into its heirs.
    static void copyChildrenIntoHeirs(GraphObject* object, GraphObject* source);
    // Moves the object into the container (refused for the container itself, one inside the
    // object, or a class from which something inside the object derives) and names it; with
    // propagate every heir of the container in the model gets a copy deriving from it.
    static bool insertObject(GraphObject* container, GraphObject* object, const char* name,
                             bool propagate);
    // Places the child under the class object and copies of it in every object derived from
    // that class.
    static void adoptChildInHeirs(GraphObject* parent, GraphObject* child);
    // Every child moves into the target: movable ones as they are, others by insertion.
    static void moveContentInto(GraphObject* object, GraphObject* target);
    // No real origin, no parent: the object stands by itself.
    static bool isFreeStanding(const GraphObject* object);
    static bool isMovableOrConnector(const GraphObject* object);
    // Graphic groups of the object; its scene node in the scene and the views.
    // The first child of the scene node when it is a graphic group; the last when it is the
    // content.
    KvGraphic* getDefaultGraphic() const;
    KvContent* getContentNode() const;
    // The n-th generated group, the default group first; null when the default group is not
    // generated or there are fewer.
    KvGraphic* getGeneratedGroup(int n);
    // Hands each generated group to the callback, in order; answers how many.
    int visitGeneratedGroups(const std::function<void(KvGraphic&)>& callback);
    // The default group is generated exactly while automatic graphics are on; switching them
    // on marks the generated graphic to be made again, off keeps the geometry as the user's.
    void applyAutoGraphicsSetting();
    // The lists of visible, internal and locked groups take the groups' flags when they differ;
    // the internal and locked lists make the object's graphics its own first.
    void syncVisibleGraphicGroups();
    void syncInternalGraphicGroups();
    void syncLockedGraphicGroups();
    void syncGraphicGroupLists(const KvGraphic& group);
    // After the node got new groups: the lists lose names no group has, the rest is applied to
    // the groups, and the groups are shown or hidden in the views.
    void applyGraphicGroupSettings();
    // Own graphics, or again those of the class; false when they already are so.
    bool setGraphicSettingsInheritance(bool inherit);
    bool hasOwnGraphics() const;
    // The graphic settings and the internal and locked lists become the object's own, and the
    // scene node takes copies of the class's graphics it showed.
    void takeOwnGraphics();
    // Before an edit at the path: the part of the object it points into becomes the object's
    // own, and the path then points to the same place of the own copy.
    void prepareGraphicPathChange(KvPath& path);
    void ownGraphicsForPath(KvPath& path);
    void ownStatesForPath(KvPath& path);
    // Announces an edit made at the path: of the graphics, or of the state display.
    void notifyGraphicPathChanged(const KvPath& path);
    // Before the user edits at the path: an object that inherits the graphic groups the path
    // runs through is asked whether to take its own ("The object inherits its graphic
    // groups...") and takes them on yes; for a path into the state display the states become
    // its own. False, with nothing changed, when the user refuses.
    bool confirmGraphicEdit(const KvPath& path);
    // The graphic groups part of that: asked only while they are the class's.
    bool confirmOwnGraphics();
    static constexpr unsigned cutInheritanceQuestion = 5800;
    // Puts the node (or, for a graphic group, its children, shared) into the group of that name,
    // made when missing; an empty name is the default group.
    void importGraphicNode(JtNode& node, const JtString& groupName);
    void replaceDefaultGraphic(JtNode& node);
    void clearDefaultGraphic();
    // Takes all graphic groups of the other object, shared or as copies.
    void copyGraphicsFrom(GraphObject& other, bool share);
    // Imports a JT file into the named group (see GraphicFileImport); null, with the graphics
    // left as they were, when the file cannot be read or holds nothing.
    JtGroup* importGraphicFile(const std::string& path, const JtString& groupName,
                               std::string& error);
    // The scene node moves under the content of the parent's node and is shown as it should be.
    void attachSceneNodeToParent(GraphObject* parent);
    bool isInternal() const;
    // Shows or hides the scene node in every open view; with none, everywhere.
    void updateViewVisibility();
    void applyGraphicGroupVisibility();
    // False without content node; the content shows where the object shows its content and
    // in the views opened on the object.
    bool applyContentVisibility();
    void setPickable(bool pickable);
    // The scene node has a group of the user's geometry.
    bool hasUserGraphics() const;
    // At least one, or two, open views are opened on the object.
    static bool isViewRoot(const GraphObject* object);
    static bool isViewRootOfSeveralViews(const GraphObject* object);
    // The object takes a node read from storage as its scene node; the nodes of its children
    // move along. Data older than 1.3.0.6 kept the geometry directly under the object node:
    // it goes into an empty default group.
    void attachLoadedSceneNode(const JtRef<KvObject>& node,
                               const std::array<int, 4>& commonVersion);
    // The entries of a list to choose the group for new geometry: each user group's name with
    // " (internal)" or " (external)", ", not visible" put in before the ")" of a hidden one.
    // `selected` is the entry to preselect: the first visible group (with `preferInternal` the
    // first visible internal one), else one visible and internal. True for more than one.
    bool fillGraphicGroupCombo(std::vector<std::string>& entries, int& selected,
                               bool preferInternal) const;
    // The group an entry names, found without regard to case; null if none.
    KvGraphic* findGraphicGroupByComboText(const std::string& text) const;
    // Containers that index their children by name (folders, the root).
    // True when this object files the child under its name, so a renamed child is taken out and
    // filed again under the new one.
    virtual bool filesChildByName(const GraphObject& child) const;
    // Animation lists and MU instances.
    // Every attribute takes the value of the other object's attribute of the same key at the
    // same place, announcing nothing.
    void copyAttributeValuesQuietly(const GraphObject& from);
    // The object whose animation paths this one uses: the stationary object its
    // "AnimationObject" link leads to, else the object itself.
    GraphObject* resolveAnimationObject();
    // Stream block of the keyword text: the object's own keywords, then the base block.
    virtual void writeToStream(ObjFileWriter& writer) const;
    // From behind the block's " {"; the result codes of ObjectStreamBlock.
    virtual int readFromStream(ObjFileReader& reader);
    // An attribute the class stores elsewhere or not at all.
    virtual bool skipAttributeOnWrite(const Attribute& attribute, ObjFileWriter& writer) const;
    // The index of the setting the class declares under the registered name; -1 for none.
    virtual int lookupAttributeIndex(const char* name) const;
    // Joining the parts of the engine.
    // Whether the object may become a child: not null, not this object and none of its parents,
    // which would make the tree a circle.
    bool canAdopt(const GraphObject* child) const;
    // The animation list of the kind: 0 the MU paths, 1 the object's own paths (stationary
    // objects), 2 the camera paths (frames); null for a kind the object has no list of.
    virtual AttrIndexedAnimations* getAnimationsAttribute(int kind);
    // The redirections among the prepared MU paths of the object, made on first use.
    MUAnimationRedirections<AnimationData>& muAnimationRedirections();
    // An animation of the name with one default point of the form (0 line anchors, 1 poly-curve,
    // 2 spline anchors; another form adds no point), announced; false when the list holds the
    // name already or there is no list of the kind.
    bool createAnimation(int kind, int pointForm, const char* name);
    // False when the new name is taken or the old one is not there.
    bool renameAnimation(int kind, const char* oldName, const char* newName);
    // Builds the object's generated graphic; nothing in the base class.
    virtual void createDefaultGraphic();
    // Builds every generated graphic of the subtree that is not up to date, the children's
    // first, before a view draws it.
    void ensureDefaultGraphics();
    // The generated graphics are made once more and kept from then on as the user's.
    void freezeGeneratedGraphics();

    // Statistics display and state display refresh.
    // The state bits the object's display showed last.
    std::uint32_t displayedStates() const { return displayedStates_; }
    // Each child bound to a core object whose states changed shows the new ones on its state
    // display; children of a child that shows its content are refreshed too. True when anything
    // changed, and the views must be drawn again.
    bool refreshStateDisplays();
    // A rebuilt state display shows the states last shown again.
    void reapplyStates();
    // The fluid portions the object showed last: kept while it is bound to a core object that
    // shows fluids (a pipe, a tank, a mixer), null otherwise.
    const std::vector<FillingInformation>* fillList() const { return fillList_.get(); }
    // A core's filling that differs from the fill list (in count, a colour or a level by a
    // millionth) replaces it and is shown; true when it did.
    bool refreshFillList();
    // Draws the fill list's portions; nothing in the base class.
    virtual void showFillLevels();
    // Every child that is a statistics display goes.
    void deleteStatistics();
    // Settings of older texts; points along the sides of the graphics box.
    // Every attribute block read, under its stored name, in a text of that 3D data version:
    // what a name of older texts held is converted into the current settings. True when the
    // block is done with; else it goes to the setting of its name, if the class has one.
    virtual bool readLegacyAttribute(const Attribute& read, const char* keyword,
                                     const std::array<int, 4>& commonVersion);
    // The point `percent` of the way along a side of the box of the own graphics: odd sides run
    // along x from its low end, at the high y for side 1 and the low y for the others; even
    // sides run along y from its high end, at the low x (the high x for side 0). At the box's
    // middle height; the plan form gives the lowest and highest z instead.
    DCoordinate3d pointOnBoundingBoxSide(int side, double percent) const;
    Extent pointOnBoundingBoxSidePlan(int side, double percent) const;
    // A new chart of the values ("StatisticObj", a statistics display) stands centred on top of
    // the object's box in place of an old one; it holds no geometry when no value is positive.
    bool createStatistics(std::span<const double> values);
    // Without state display, the object glows in the colour of its most telling state: Paused
    // before Failed before Blocked. False, and the state colour goes, without any of them.
    bool colourByState(std::uint32_t states);

    // Points and outline sides of a given box, as the reference-point and extent queries select
    // them from the object's own box.
    static DCoordinate3d referencePointOfBox(const JtBBox& box, int type,
                                             const DCoordinate3d* towards);
    static Extent extentOfBox(const JtBBox& box, int type);
    // Robots: the placement without animation, Position carried through the scale the object
    // has in the world, so that the parts of a scaled arm keep their proportions.
    Matrix4 getRestTransform() const;

protected:
    // The class object this one derives from, by the mode's rule.
    static GraphObject* originByMode(GraphObject* given, int mode);
    // Whether the child stands in this object's list, told by the list's links alone.
    bool hasChildLinked(const GraphObject* child) const;

    // Classes that declare settings of their own.
    // The table grows to hold the kinds from `firstIndex` on, keyed by the declaring class's
    // number; each made from the origin's attribute of its index (none without an origin).
    void declareAttributes(std::int32_t declaringClass, int firstIndex, const int* kinds, int count,
                           const GraphObject* origin, int mode);

private:
    void setDefaultName();
    void invalidateSubtreeGraphicsUpwards();
    void unlinkChild(GraphObject* child);
    void detachHeirs();
    // Inherited values become the object's own, as when its origin goes.
    void takeOwnValues();
    // Each value that the object does not share with the origin's becomes its own.
    void takeOwnValuesNotSharedWith(const GraphObject& origin);
    Attribute_String& name() const;
    void setDefaultValues();
    GraphObject* findChildByName(const char* name, std::size_t length) const;
    void appendPath(std::string& buffer) const;

    std::uint8_t stateFlags_ = createdWithObject;
    std::vector<GraphObject*> heirs_;
    GraphObject* origin_ = nullptr;
    std::string pendingOriginPath_;
    int heirIndex_ = -1;
    NwObj* coreObject_ = nullptr;
    GraphObject* firstChild_ = nullptr;
    GraphObject* lastChild_ = nullptr;
    GraphObject* parent_ = nullptr;
    GraphObject* prevSibling_ = nullptr;
    GraphObject* nextSibling_ = nullptr;
    JtRef<KvObject> sceneNode_;
    bool defaultGraphicValid_ = true;
    bool subtreeDefaultGraphicsValid_ = true;
    bool selected_ = false;
    std::vector<std::unique_ptr<Attribute>> attributes_;
    std::unique_ptr<MUAnimationRedirections<AnimationData>> muRedirections_;

    // Placement and geometry, reactions to setting changes, inheritance of structure.
    // The matrix of Position, Mirror and Rotation, whatever an override answers.
    Matrix4 placementMatrix() const;
    DCoordinate3d coordinateSetting(int index) const;
    // The first child of that name, without regard to case, whatever its kind.
    GraphObject* findNamesake(const char* childName) const;
    // Inherited values become own, announced, as when the origin goes.
    void takeOwnValuesNotifying();
    // The chain of parents reaches the root object.
    bool liesInModel();
    // The copy and its subtree derive from their counterparts in the source.
    static void rederiveSubtree(GraphObject* source, GraphObject* copy);
    // Entered with an origin, removed with none.
    static void rememberOrigin(const GraphObject* object, GraphObject* origin);
    // Graphic groups: the scene node shares the class's graphics exactly while the graphic
    // settings are the class's.
    void matchGraphicsToSettings();
    void syncGraphicGroupList(int index, const std::vector<std::string>& names,
                              bool ownGraphicsFirst);

    // Statistics display and state display refresh.
    std::uint32_t displayedStates_ = 0;
    std::unique_ptr<std::vector<FillingInformation>> fillList_;
    // The reactions to a changed setting: a renamed object is filed again by the container that
    // took it out and the core object is renamed; the views redraw when the core asks for it;
    // the graphic groups take their flags from a list.
    void nameChanged();
    // A coupled position, mirroring or rotation is passed to the core object.
    void passPositionToCore(Attribute& position);
    void passMirroringToCore(Attribute& mirror);
    void passRotationToCore(Attribute& rotation);
    static void redrawWhenCoreAsks();
    void applyGraphicGroupList(int index,
                               void (*apply)(const KvObject&, const std::vector<std::string>&));
    // A new kind of state display is built afresh; else one that should share the origin's
    // display (or stop sharing it) is built from the origin's; else it takes its new place.
    void stateSettingsChanged(const Attribute& settings);
};
