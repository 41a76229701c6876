// A folder of the 3D object tree, the counterpart of a folder of the core's model (and the base
// of the root). It has no graphic of its own; it finds its children by name in constant time,
// keeps their names unique without regard to letter case and keeps its children in step with
// those of the core folder it is bound to. Stored under the class keyword "NwObjFolder".
#pragma once

#include "Korvant3D/model/ChildNameIndex.h"
#include "Korvant3D/model/DisplayObject.h"

#include <functional>

class KORVANT_3D_API NwObjFolder3D : public DisplayObject {
public:
    static XQHRuntimeClass myClass;
    static const std::int32_t classNumber;
    static constexpr int backgroundColorAttribute = 22;
    static constexpr int lastAttributeIndex = backgroundColorAttribute;
    static constexpr std::size_t indexBuckets = ChildNameIndex::bucketCount;
    // The child the root keeps even when the core has no object of its name.
    static constexpr const char* heapFolderName = "Heap";

    NwObjFolder3D(GraphObject* parent, GraphObject* origin, int mode);
    static NwObjFolder3D* createFolderObject(GraphObject* parent, GraphObject* origin, int mode) {
        return create<NwObjFolder3D>(parent, origin, mode);
    }

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    // The stationary settings and "BackgroundColor".
    int lookupAttributeIndex(const char* name) const override;
    // Another folder deriving from this one.
    GraphObject* createCopy(int mode, GraphObject* parent, int flag) override;
    // The copy derives from this folder's class; every child copied (mode 6: only those made
    // with the folder; none marked notCopiedWithParent) is filed in it under a unique name.
    GraphObject* duplicate(GraphObject* parent, int mode, int flag) override;

    // A folder has no generated graphic of its own.
    void createDefaultGraphic() override { GraphObject::createDefaultGraphic(); }

    // Files the child under its name. A name in use is made unique with `makeUnique` (quietly),
    // else the child is refused (false) and nothing changes.
    bool addIndexedChild(GraphObject* child, bool makeUnique);
    // Flag 1 makes the name unique.
    void addChild(GraphObject* child, int flag) override;
    void removeChild(GraphObject* child) override;
    bool filesChildByName(const GraphObject& child) const override;
    // The child filed under the name (letter case aside); null when none.
    GraphObject* findChild(const char* name) const;
    // The child's entry moves from the old name to its current one; the count of entries under
    // the current name's bucket.
    int reindexChild(GraphObject* child, const char* oldName);
    // The name, when it is a valid identifier and free; else the name (or "Object_" for an
    // invalid one) followed by the first counter from 1 that makes it free. Valid until the
    // next call.
    const char* makeUniqueChildName(const char* name) const;

    // Also "A.B" through the child A, and "A:x" by the child A from the ':'.
    GraphObject* findByPath(const char* path) override;
    // Binds the folder and, with `recursive`, each child to the core child of its name: a class
    // the core holds as a worker, store, chart or robot becomes one, a child of another wrong kind
    // gives the name up, one without a core child is deleted (not the root's "Heap" and not the
    // object a load is still merging).
    void linkCoreObject(NwObj* coreFolder, bool recursive) override;

    static bool isFolder(const GraphObject* object) { return object && object->isKindOf(myClass); }
    // Whether the object is the ancestor or lies below it.
    static bool isWithin(const GraphObject* object, const GraphObject* ancestor);

    // Whether an object other than a folder lies anywhere below.
    bool containsNonFolderObject() const;
    // Every child that is no folder, recursing into child folders first, first child to last.
    void visitLeafObjects(const std::function<void(GraphObject*)>& visit) const;

    // After a load or merge: the object derives from its class in the class library (unless a
    // loaded object still waits to be merged), moves into the container under a unique name and
    // takes the given name when there is one.
    static void adoptObject(GraphObject* container, GraphObject* object, const char* name);
    // The same for a class object the facade made from scratch; without a name it takes its
    // origin's again. It then counts as made on its own, not with another object.
    static void adoptNewClassObject(GraphObject* container, GraphObject* object, const char* name);
    // Every object at the top of a temporary root moves into the destination, the last first.
    static void adoptAllFrom(GraphObject* temporaryRoot, GraphObject* destination);
    // The source's children join this folder: a folder of a name in use here merges into the
    // folder of that name, an object of a name in use stays where it is, the rest moves here.
    void mergeFolder(NwObjFolder3D* source);

private:
    ChildNameIndex childIndex_;
};
