/*
 * Keeps counted links in the order they were added and gives them up from the back, so the newest
 * object goes first. Saving walks the vector backwards and loading fills it from the end, which
 * keeps that order across a round trip. Uses and links are separate: reading raises the busy count
 * of each object it finds, adding expects it raised already, and finishDelete lowers it. A link
 * may resolve to no object, so finishDelete and getPath check for null first.
 */
#include "KorvantCore/script/ObjectsToDestroy.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>

XQHRuntimeClass ObjectsToDestroy::myXQHRuntimeClass = {
    &TolvaneObject::myXQHRuntimeClass, 0, 0, "ObjectsToDestroy", sizeof(ObjectsToDestroy)};

namespace {

TolvaneObject* entryObject(const ObjLink* link) {
    return static_cast<TolvaneObject*>(link->getOLObject());
}

// A deleted object waits for its destruction; others are listed for what they are.
bool awaitsDestruction(const TolvaneObject& object) {
    return !object.isKindOf(NwObj::Class()) ||
           static_cast<const NwObj&>(object).hasFlag(NwObj::flagDeleted);
}

} // namespace

const XQHRuntimeClass* ObjectsToDestroy::getClass() const {
    return &myXQHRuntimeClass;
}

ObjectsToDestroy::ObjectsToDestroy() {
    links_.reserve(2);
}

// Busy counts stay as they are here; after finishDelete the vector is already empty and the loop
// does nothing.
ObjectsToDestroy::~ObjectsToDestroy() {
    for (ObjLink* link : links_)
        link->forgetIt();
}

void ObjectsToDestroy::add(ObjLink* link) {
    links_.push_back(link);
}

bool ObjectsToDestroy::holds(const TolvaneObject* object) const {
    return std::any_of(links_.begin(), links_.end(),
                       [object](const ObjLink* link) { return entryObject(link) == object; });
}

TolvaneObject* ObjectsToDestroy::at(std::size_t index) const {
    return entryObject(links_[index]);
}

void ObjectsToDestroy::finishDelete() {
    while (!links_.empty()) {
        ObjLink* link = links_.back();
        // The entry leaves the vector before its object is finished, so holds and count no longer
        // see it if that deletion leads back here.
        links_.pop_back();
        if (TolvaneObject* object = entryObject(link)) {
            if (object->lowerBusyCount() == 0)
                object->finishDelete();
        }
        link->forgetIt();
    }
    delete this;
}

bool ObjectsToDestroy::writeTo(ObjFileWriter& writer) {
    writer.writeKeyword("Dn");
    writer.writeSpacedInt(static_cast<int>(links_.size()));
    for (auto link = links_.rbegin(); link != links_.rend(); ++link)
        writer.writeObjectRef(entryObject(*link));
    return true;
}

ObjectsToDestroy* ObjectsToDestroy::read(ObjFileReader& reader) {
    // A negative count reads as 0 and gives an empty collection.
    auto count = static_cast<std::size_t>(std::max(reader.readInt(), 0));
    auto* collection = new ObjectsToDestroy;
    collection->links_.resize(count);
    // Written newest first: the array fills from its end.
    for (std::size_t i = count; i-- > 0;) {
        auto number = static_cast<int>(reader.readHex());
        auto* object = static_cast<TolvaneObject*>(ObjFileReader::lookupSavedObject(number));
        if (!object) {
            collection->links_[i] = ObjLink::getTheEmptyObjLink();
            continue;
        }
        // getPath lists an NwObj only while it has this flag, so loading sets it again.
        if (object->isKindOf(NwObj::Class()))
            static_cast<NwObj*>(object)->setFlag(NwObj::flagDeleted, true);
        object->raiseBusyCount();
        collection->links_[i] = object->getObjLink();
    }
    return collection;
}

std::optional<std::string> ObjectsToDestroy::getPath() const {
    std::string text;
    std::vector<const TolvaneObject*> listed;
    for (const ObjLink* link : links_) {
        const TolvaneObject* object = entryObject(link);
        if (!object || !awaitsDestruction(*object) ||
            std::find(listed.begin(), listed.end(), object) != listed.end())
            continue;
        listed.push_back(object);
        if (!text.empty())
            text += ", ";
        text += object->getPath().value_or("");
    }
    // Tests the list, not the text: a single object without a path gives an empty string, not
    // nullopt.
    if (listed.empty())
        return std::nullopt;
    return text;
}
