#include "Korvant3D/model/NwObjFolder3D.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

XQHRuntimeClass NwObjFolder3D::myClass{&DisplayObject::myClass, 0, 0, "NwObjFolder",
                                       sizeof(NwObjFolder3D)};
const std::int32_t NwObjFolder3D::classNumber = ++uniqueClassIdCounter;

namespace {

const MetaClassInitializer folderRecord(&NwObjFolder3D::myClass);

constexpr int folderAttributeKinds[] = {kindBackgroundColor};
constexpr const char* folderAttributeNames[] = {"BackgroundColor"};

const bool folderAttributeNamesRegistered =
    (AttributeNames::registerNames(NwObjFolder3D::classNumber, folderAttributeNames,
                                   NwObjFolder3D::backgroundColorAttribute,
                                   static_cast<int>(std::size(folderAttributeNames))),
     true);
// No colour of its own.
constexpr BackgroundColor noBackground{0xFFFFFFFFu, 0};

// Whether the 3D child is of the kind the core reports for the core child of its name.
bool fitsCoreType(const GraphObject& child, VantrixAPI3D::GraphObjectType type) {
    using namespace VantrixAPI3D;
    switch (type) {
    case folderType:
        return child.isMemberOf(NwObjFolder3D::myClass);
    case movableObjectType:
        return child.isMemberOf(MovableObject::myClass);
    case otherType:
        return child.isKindOf(StationaryObject::myClass) && !child.isKindOf(NwObjFolder3D::myClass);
    default:
        // Workers, stores, robots, frames, interfaces and connectors have no 3D class here yet.
        return false;
    }
}

// Whether the object is the ancestor or lies below it: moving the ancestor into the object would
// make the tree a circle.
bool isWithin(const GraphObject* object, const GraphObject* ancestor) {
    for (const GraphObject* o = object; o; o = o->parent())
        if (o == ancestor)
            return true;
    return false;
}

} // namespace

NwObjFolder3D::NwObjFolder3D(GraphObject* parent, GraphObject* origin, int mode)
    : DisplayObject(parent, origin, mode) {
    // The folder's own setting, whatever origin it has.
    declareAttributes(classNumber, backgroundColorAttribute, folderAttributeKinds,
                      static_cast<int>(std::size(folderAttributeKinds)), nullptr, 4);
    static_cast<Attribute_Bool*>(attribute(showContentAttribute))->setQuietly(false);
    static_cast<Attr<BackgroundColor>*>(attribute(backgroundColorAttribute))
        ->setQuietly(noBackground);
}

int NwObjFolder3D::lookupAttributeIndex(const char* name) const {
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

NwObjFolder3D::Bucket& NwObjFolder3D::bucketOf(const char* name) {
    return childIndex_[hashNameNoCase(name, indexBuckets) % indexBuckets];
}

const NwObjFolder3D::Bucket& NwObjFolder3D::bucketOf(const char* name) const {
    return childIndex_[hashNameNoCase(name, indexBuckets) % indexBuckets];
}

GraphObject* NwObjFolder3D::lookUp(const char* name) const {
    for (GraphObject* child : bucketOf(name))
        if (compareNamesNoCase(child->getName(), name) == 0)
            return child;
    return nullptr;
}

GraphObject* NwObjFolder3D::findChild(const char* name) const {
    return name ? lookUp(name) : nullptr;
}

void NwObjFolder3D::addEntry(Bucket& bucket, GraphObject* child) {
    if (bucket.size() == bucket.capacity())
        bucket.reserve(bucket.capacity() + bucket.capacity() / 4 + 4);
    bucket.push_back(child);
}

bool NwObjFolder3D::eraseEntry(const char* name, const GraphObject* child) {
    Bucket& bucket = bucketOf(name);
    const auto found = std::find(bucket.begin(), bucket.end(), child);
    if (found == bucket.end())
        return false;
    // Unordered: the last entry takes the place.
    *found = bucket.back();
    bucket.pop_back();
    return true;
}

bool NwObjFolder3D::eraseStaleEntry(const GraphObject* child) {
    for (Bucket& bucket : childIndex_) {
        const auto found = std::find(bucket.begin(), bucket.end(), child);
        if (found != bucket.end()) {
            *found = bucket.back();
            bucket.pop_back();
            return true;
        }
    }
    return false;
}

bool NwObjFolder3D::addIndexedChild(GraphObject* child, bool makeUnique) {
    if (!canAdopt(child))
        return false;
    const GraphObject* filed = lookUp(child->getName());
    if (filed == child)
        return true;
    if (filed) {
        if (!makeUnique)
            return false;
        const std::string unique = makeUniqueChildName(child->getName());
        static_cast<Attribute_String*>(child->attribute(nameAttribute))->setQuietly(unique);
    }
    // An inherited name may have changed under the entry: the entry under the former name goes.
    bool alreadyChild = false;
    if (!child->hasOwnName() && eraseStaleEntry(child))
        // A child taken out keeps its parent until it is added elsewhere: only the list tells.
        alreadyChild = child->parent() == this && hasChildLinked(child);
    if (!alreadyChild)
        GraphObject::addChild(child, 1);
    addEntry(bucketOf(child->getName()), child);
    return true;
}

void NwObjFolder3D::addChild(GraphObject* child, int flag) {
    addIndexedChild(child, flag != 0);
}

void NwObjFolder3D::removeChild(GraphObject* child) {
    if (!child)
        return;
    // Under its current name; an entry left under a former one must not outlive the child.
    if (!eraseEntry(child->getName(), child))
        eraseStaleEntry(child);
    GraphObject::removeChild(child);
}

bool NwObjFolder3D::filesChildByName(const GraphObject&) const {
    return true;
}

int NwObjFolder3D::reindexChild(GraphObject* child, const char* oldName) {
    if (!child)
        return 0;
    if (!oldName || !eraseEntry(oldName, child))
        eraseStaleEntry(child);
    Bucket& bucket = bucketOf(child->getName());
    addEntry(bucket, child);
    return static_cast<int>(bucket.size());
}

const char* NwObjFolder3D::makeUniqueChildName(const char* name) const {
    static std::string unique;
    const char* base = !name || VantrixAPI3D::isInvalidIdentifier(name) ? defaultName : name;
    unique = base;
    const std::size_t baseLength = unique.size();
    for (unsigned counter = 1; lookUp(unique.c_str()); ++counter) {
        unique.resize(baseLength);
        unique += std::to_string(counter);
    }
    return unique.c_str();
}

GraphObject* NwObjFolder3D::findByPath(const char* path) {
    if (!path)
        return nullptr;
    if (GraphObject* found = GraphObject::findByPath(path))
        return found;
    const char* dot = std::strchr(path, '.');
    const std::string first(path, dot ? static_cast<std::size_t>(dot - path) : std::strlen(path));
    if (GraphObject* child = lookUp(first.c_str()))
        return dot ? child->findByPath(dot + 1) : child;
    const char* colon = std::strchr(path, ':');
    if (!colon)
        return nullptr;
    std::string before(path, static_cast<std::size_t>(colon - path));
    before.resize(std::min(before.find('.'), before.size()));
    GraphObject* child = lookUp(before.c_str());
    return child ? child->findByPath(colon) : nullptr;
}

void NwObjFolder3D::linkCoreObject(NwObj* coreFolder, bool recursive) {
    GraphObject::linkCoreObject(coreFolder, recursive);
    if (!recursive)
        return;
    // A child may be deleted with another (as its heir) and a renamed one is filed again at the
    // end: the children are taken down first and each is handled once, while it is still here.
    std::vector<std::unique_ptr<GenObjLink<GraphObject>>> children;
    for (GraphObject* child = firstChild(); child; child = child->nextSibling())
        children.push_back(std::make_unique<GenObjLink<GraphObject>>(child));
    for (const std::unique_ptr<GenObjLink<GraphObject>>& link : children) {
        GraphObject* child = link->object();
        if (!child || child->parent() != this)
            continue;
        VantrixAPI3D::GraphObjectType type = VantrixAPI3D::otherType;
        NwObj* coreChild = VantrixAPI3D::getChildWithName(coreFolder, child->getName(), type);
        if (coreChild) {
            if (fitsCoreType(*child, type))
                child->linkCoreObject(coreChild, true);
            else
                child->setUniqueName(makeUniqueChildName(child->getName()));
            continue;
        }
        const bool keptHeap = this == currentRoot && lookUp(heapFolderName) == child;
        if (!keptHeap && !(currentSpec && currentSpec->pendingLoadedObject == child))
            child->deleteObject();
    }
}

bool NwObjFolder3D::containsNonFolderObject() const {
    for (const GraphObject* child = firstChild(); child; child = child->nextSibling()) {
        if (!child->isKindOf(myClass))
            return true;
        if (static_cast<const NwObjFolder3D*>(child)->containsNonFolderObject())
            return true;
    }
    return false;
}

void NwObjFolder3D::visitLeafObjects(const std::function<void(GraphObject*)>& visit) const {
    for (GraphObject* child = firstChild(); child; child = child->nextSibling()) {
        if (child->isKindOf(myClass))
            static_cast<const NwObjFolder3D*>(child)->visitLeafObjects(visit);
        else
            visit(child);
    }
}

void NwObjFolder3D::adoptObject(GraphObject* container, GraphObject* object, const char* name) {
    if (!container || !object || isWithin(container, object))
        return;
    if (!currentSpec || !currentSpec->pendingLoadedObject)
        if (GraphObject* classObject = object->findFolderOrigin())
            object->setOrigin(classObject);
    if (object->parent() != container)
        object->setParent(container);
    if (name)
        object->setName(name);
}

void NwObjFolder3D::adoptNewClassObject(GraphObject* container, GraphObject* object,
                                        const char* name) {
    if (!container || !object || isWithin(container, object))
        return;
    adoptObject(container, object, name);
    if (!name)
        object->setName(nullptr);
    object->setFlag(createdWithObject, false);
}

void NwObjFolder3D::adoptAllFrom(GraphObject* temporaryRoot, GraphObject* destination) {
    if (!temporaryRoot || !destination || isWithin(destination, temporaryRoot))
        return;
    while (GraphObject* object = temporaryRoot->lastChild())
        object->setParent(destination);
}

void NwObjFolder3D::mergeFolder(NwObjFolder3D* source) {
    if (!source || source == this)
        return;
    for (GraphObject* child = source->firstChild(); child;) {
        // The child may leave the source: the next one is taken first.
        GraphObject* next = child->nextSibling();
        GraphObject* here = lookUp(child->getName());
        if (!here)
            adoptObject(this, child, nullptr);
        else if (here->isKindOf(myClass) && child->isKindOf(myClass))
            static_cast<NwObjFolder3D*>(here)->mergeFolder(static_cast<NwObjFolder3D*>(child));
        child = next;
    }
}
