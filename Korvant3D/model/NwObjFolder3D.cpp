/*
 * Implements a folder as a tree node that keeps its children both in the base class's sibling list
 * and in childIndex_, the index by name. Adding, removing and renaming go through the index, and
 * path search, linking to the core and merging read it, so the two must stay in step. The static
 * adopt functions move objects between containers after a load, and mergeFolder uses adoptObject
 * to bring over children whose name is still free here. Static initialisers at the top number the
 * class and register its attribute name before any folder exists.
 */
#include "Korvant3D/model/NwObjFolder3D.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/CoreChildKind.h"
#include "Korvant3D/model/SpecInterface.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

XQHRuntimeClass NwObjFolder3D::myClass{&DisplayObject::myClass, 0, 0, "NwObjFolder",
                                       sizeof(NwObjFolder3D)};
const std::int32_t NwObjFolder3D::classNumber = ++uniqueClassIdCounter;

namespace {

// Takes the address of myClass, which is defined above it; statics of one source file are
// initialised in the order they stand.
const MetaClassInitializer folderRecord(&NwObjFolder3D::myClass);

// The kinds and the names below run in parallel: position 0 in both belongs to attribute index 22.
// A further attribute needs an entry in both, in the same place, and a higher lastAttributeIndex.
constexpr int folderAttributeKinds[] = {kindBackgroundColor};
constexpr const char* folderAttributeNames[] = {"BackgroundColor"};

// The comma expression exists to run the registration during static initialisation; its value is
// just true. It reads classNumber, so it has to stand below that definition.
const bool folderAttributeNamesRegistered =
    (AttributeNames::registerNames(NwObjFolder3D::classNumber, folderAttributeNames,
                                   NwObjFolder3D::backgroundColorAttribute,
                                   static_cast<int>(std::size(folderAttributeNames))),
     true);
// No colour of its own.
constexpr BackgroundColor noBackground{0xFFFFFFFFu, 0};

} // namespace

// The attributes are declared before the settings are written, because the background colour is
// fetched by its index. The casts are unchecked, so the kinds declared must match the types named
// here.
NwObjFolder3D::NwObjFolder3D(GraphObject* parent, GraphObject* origin, int mode)
    : DisplayObject(parent, origin, mode, AutoGraphics::untouched) {
    // The folder's own setting, whatever origin it has.
    declareAttributes(classNumber, backgroundColorAttribute, folderAttributeKinds,
                      static_cast<int>(std::size(folderAttributeKinds)), nullptr, 4);
    static_cast<Attribute_Bool*>(attribute(showContentAttribute))->setQuietly(false);
    static_cast<Attr<BackgroundColor>*>(attribute(backgroundColorAttribute))
        ->setQuietly(noBackground);
}

int NwObjFolder3D::lookupAttributeIndex(const char* name) const {
    // Built once, on the first call, and shared by all folders. A negative result means the name
    // is not the folder's own, and the base class is asked.
    static const AttributeKeywordIndex index = [] {
        AttributeKeywordIndex built;
        built.add(folderAttributeNames, backgroundColorAttribute,
                  static_cast<int>(std::size(folderAttributeNames)));
        return built;
    }();
    const int own = index.find(name);
    return own >= 0 ? own : DisplayObject::lookupAttributeIndex(name);
}

GraphObject* NwObjFolder3D::createCopy(int mode, GraphObject* parent, int) {
    return createFolderObject(parent, this, mode);
}

// The copy is first made with this folder as its origin, which gives it the folder's settings. It
// is then moved to the folder's own origin, or to none when the folder has no real one, so later
// changes here do not reach it through that link.
GraphObject* NwObjFolder3D::duplicate(GraphObject* parent, int mode, int flag) {
    GraphObject* copy = createCopy(mode, parent, flag);
    // What the copy took from this folder and its class lacks stays the copy's own.
    if (GraphObject* classOrigin = hasRealOrigin() ? originLink() : nullptr;
        copy->originLink() != classOrigin)
        changeOrigin(copy, classOrigin, true);
    for (GraphObject* child = firstChild(); child; child = child->nextSibling()) {
        if (child->hasFlag(notCopiedWithParent) ||
            (mode == 6 && !child->hasFlag(createdWithObject)))
            continue;
        copy->addChild(child->duplicate(copy, mode, 0), 1);
    }
    return copy;
}

GraphObject* NwObjFolder3D::findChild(const char* name) const {
    return childIndex_.find(name);
}

bool NwObjFolder3D::addIndexedChild(GraphObject* child, bool makeUnique) {
    return childIndex_.fileChild(*this, child, makeUnique,
                                 [this](const char* name) { return makeUniqueChildName(name); });
}

void NwObjFolder3D::addChild(GraphObject* child, int flag) {
    addIndexedChild(child, flag != 0);
}

void NwObjFolder3D::removeChild(GraphObject* child) {
    if (!child)
        return;
    // Without this the index would go on returning a child that has left the folder.
    childIndex_.remove(child);
    GraphObject::removeChild(child);
}

// Unlike a frame, a folder files movable objects by name too.
bool NwObjFolder3D::filesChildByName(const GraphObject&) const {
    return true;
}

int NwObjFolder3D::reindexChild(GraphObject* child, const char* oldName) {
    return childIndex_.reindex(child, oldName);
}

const char* NwObjFolder3D::makeUniqueChildName(const char* name) const {
    return ChildNameIndex::uniqueName(
        name, [this](const char* candidate) { return childIndex_.find(candidate) != nullptr; });
}

GraphObject* NwObjFolder3D::findByPath(const char* path) {
    if (!path)
        return nullptr;
    if (GraphObject* found = GraphObject::findByPath(path))
        return found;
    // For "A.B" the part before the first dot, "A", is looked up and the child A resolves "B".
    // Once that child is found its answer is final, even a null one.
    const char* dot = std::strchr(path, '.');
    const std::string first(path, dot ? static_cast<std::size_t>(dot - path) : std::strlen(path));
    if (GraphObject* child = childIndex_.find(first.c_str()))
        return dot ? child->findByPath(dot + 1) : child;
    // Reached for a path such as "A:x.y": the part before the dot, "A:x", names no child, so the
    // part before the colon, "A", is tried and that child gets ":x.y", colon included.
    const char* colon = std::strchr(path, ':');
    if (!colon)
        return nullptr;
    std::string before(path, static_cast<std::size_t>(colon - path));
    // Without a dot, find returns npos, the largest value, and the minimum keeps the whole text.
    before.resize(std::min(before.find('.'), before.size()));
    GraphObject* child = childIndex_.find(before.c_str());
    return child ? child->findByPath(colon) : nullptr;
}

// The base call handles the folder itself. The children then go through linkChildrenToCore, which
// gets one function to find a free name and one to treat a child that has no core counterpart.
void NwObjFolder3D::linkCoreObject(NwObj* coreFolder, bool recursive) {
    GraphObject::linkCoreObject(coreFolder, recursive);
    if (!recursive)
        return;
    // A child without a core namesake goes, but for the root's heap and the object being loaded.
    linkChildrenToCore(
        *this, coreFolder, [this](const char* name) { return makeUniqueChildName(name); },
        [this](GraphObject& child) {
            const bool keptHeap = this == currentRoot && childIndex_.find(heapFolderName) == &child;
            if (!keptHeap && !(currentSpec && currentSpec->pendingLoadedObject == &child))
                child.deleteObject();
        },
        true);
}

// Climbs the parent links, so the cost is the depth of the object. An object counts as within
// itself; a null on either side gives false.
bool NwObjFolder3D::isWithin(const GraphObject* object, const GraphObject* ancestor) {
    for (const GraphObject* o = object; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

// Stops at the first find. A folder holding nothing but empty folders gives false.
bool NwObjFolder3D::containsNonFolderObject() const {
    for (const GraphObject* child = firstChild(); child; child = child->nextSibling()) {
        if (!child->isKindOf(myClass))
            return true;
        if (static_cast<const NwObjFolder3D*>(child)->containsNonFolderObject())
            return true;
    }
    return false;
}

// Goes strictly in sibling order: for an object a, a folder holding b, and an object c, the calls
// are a, b, c. The next sibling is read after the call, so visit must leave the child in its
// place.
void NwObjFolder3D::visitLeafObjects(const std::function<void(GraphObject*)>& visit) const {
    for (GraphObject* child = firstChild(); child; child = child->nextSibling()) {
        if (child->isKindOf(myClass))
            static_cast<const NwObjFolder3D*>(child)->visitLeafObjects(visit);
        else
            visit(child);
    }
}

void NwObjFolder3D::adoptObject(GraphObject* container, GraphObject* object, const char* name) {
    // Moving the object into itself would make the tree a circle.
    if (!container || !object || isWithin(container, object))
        return;
    // While a loaded object waits to be merged, the origin is left as it is.
    if (!currentSpec || !currentSpec->pendingLoadedObject)
        if (GraphObject* classObject = object->findFolderOrigin())
            object->setOrigin(classObject);
    if (object->parent() != container)
        object->setParent(container);
    // The name comes last, when the object already stands in the container; null keeps the name it
    // has.
    if (name)
        object->setName(name);
}

void NwObjFolder3D::adoptNewClassObject(GraphObject* container, GraphObject* object,
                                        const char* name) {
    // Tested here as well because adoptObject returns nothing: an object it turns away must not
    // lose its name or its flag below.
    if (!container || !object || isWithin(container, object))
        return;
    adoptObject(container, object, name);
    // Follows adoptObject, which may have set a new origin, and it is the origin's name that is
    // taken.
    if (!name)
        object->setName(nullptr);
    // With the flag cleared, a duplicate of the folder in mode 6 leaves this object out.
    object->setFlag(createdWithObject, false);
}

void NwObjFolder3D::adoptAllFrom(GraphObject* temporaryRoot, GraphObject* destination) {
    // The last test also covers a destination equal to the temporary root, where the loop below
    // would never run out of children.
    if (!temporaryRoot || !destination || isWithin(destination, temporaryRoot))
        return;
    // Each setParent takes the object out of the temporary root, which is what brings the loop to
    // its end.
    while (GraphObject* object = temporaryRoot->lastChild())
        object->setParent(destination);
}

void NwObjFolder3D::mergeFolder(NwObjFolder3D* source) {
    if (!source || source == this)
        return;
    for (GraphObject* child = source->firstChild(); child;) {
        // The child may leave the source: the next one is taken first.
        GraphObject* next = child->nextSibling();
        // Say the source holds folders A and B and an object C, and this folder holds A and C: the
        // two A merge, B moves here whole, and the source's C stays behind. The source's A stays
        // there too, with whatever did not move.
        GraphObject* here = childIndex_.find(child->getName());
        if (!here)
            adoptObject(this, child, nullptr);
        else if (here->isKindOf(myClass) && child->isKindOf(myClass))
            static_cast<NwObjFolder3D*>(here)->mergeFolder(static_cast<NwObjFolder3D*>(child));
        child = next;
    }
}
