/*
 * Holds a use on objects whose deletion has to wait for a call frame, and settles those uses when
 * the frame ends. One link covers each state: add moves a second object into a collection and
 * keeps that collection's link instead, and collectionOf tells the two cases apart wherever the
 * link is read. The busy count raised in use is lowered again in releaseLink; take hands that duty
 * on together with the link.
 */
#include "KorvantCore/script/PendingDeletion.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/ObjectsToDestroy.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

namespace {

TolvaneObject* linkedObject(const ObjLink* link) {
    return link ? static_cast<TolvaneObject*>(link->getOLObject()) : nullptr;
}

ObjectsToDestroy* collectionOf(TolvaneObject* object) {
    // Compared by class record: it has no subclasses, and frames are released before the core
    // has numbered its classes too.
    return object && object->getClass() == &ObjectsToDestroy::myXQHRuntimeClass
               ? static_cast<ObjectsToDestroy*>(object)
               : nullptr;
}

ObjLink* use(TolvaneObject& object) {
    object.raiseBusyCount();
    return object.getObjLink();
}

} // namespace

PendingDeletion::~PendingDeletion() {
    // Looked up while link_ is still held, since the link is the way to the collection. For a
    // single object this is null and the delete below does nothing.
    ObjectsToDestroy* collection = collectionOf(kept());
    if (link_)
        link_->forgetIt();
    delete collection;
}

TolvaneObject* PendingDeletion::kept() const {
    return linkedObject(link_);
}

void PendingDeletion::add(TolvaneObject& object) {
    ObjLink* link = use(object);
    // Only a null link_ counts as empty here. A link whose object is gone goes into a collection
    // together with the new one; addOnce drops such a link first.
    if (!link_) {
        link_ = link;
        return;
    }
    if (ObjectsToDestroy* collection = collectionOf(kept())) {
        collection->add(link);
        return;
    }
    // A second object: both go into a collection, which the frame keeps instead.
    auto* collection = new ObjectsToDestroy;
    collection->add(link_);
    collection->add(link);
    link_ = collection->getObjLink();
}

void PendingDeletion::addOnce(TolvaneObject& object) {
    TolvaneObject* current = kept();
    if (current == &object)
        return;
    if (ObjectsToDestroy* collection = collectionOf(current)) {
        if (!collection->holds(&object))
            collection->add(use(object));
        return;
    }
    if (link_ && !current) {
        // The object kept before is gone: only the new one is.
        link_->forgetIt();
        link_ = nullptr;
    }
    add(object);
}

ObjLink* PendingDeletion::take() {
    ObjLink* link = link_;
    link_ = nullptr;
    return link;
}

void PendingDeletion::refuse() {
    TolvaneObject* object = kept();
    ObjectsToDestroy* collection = collectionOf(object);
    // An empty collection leaves the collection itself as the candidate, and the kind test below
    // then decides.
    TolvaneObject* first = collection && collection->count() > 0 ? collection->at(0) : object;
    if (first && first->isKindOf(NwObj::Class()))
        static_cast<NwObj*>(first)->refuseDeletion();
}

void PendingDeletion::finish() {
    // take clears link_ first, so code that runs while a deletion finishes sees this frame as
    // empty.
    releaseLink(take());
}

void PendingDeletion::releaseLink(ObjLink* link) {
    if (!link)
        return;
    TolvaneObject* object = linkedObject(link);
    // The object was fetched above because the link is not used after this. A single object with a
    // busy count of 2 drops to 1 and lives on; from 1 it drops to 0 and finishes its deletion
    // here.
    link->forgetIt();
    if (ObjectsToDestroy* collection = collectionOf(object))
        collection->finishDelete();
    else if (object && object->lowerBusyCount() == 0)
        object->finishDelete();
}

void PendingDeletion::writeTo(ObjFileWriter& writer) const {
    TolvaneObject* object = kept();
    // Tests the link, not the object: an object that is gone still writes its "D1".
    if (!link_)
        return;
    if (ObjectsToDestroy* collection = collectionOf(object)) {
        collection->writeTo(writer);
        return;
    }
    writer.writeKeyword("D1");
    writer.writeObjectRef(object);
}

void PendingDeletion::readFrom(ObjFileReader& reader, bool many) {
    // What was kept before is settled first, as overwriting link_ would lose its uses.
    if (link_)
        releaseLink(take());
    if (many) {
        link_ = ObjectsToDestroy::read(reader)->getObjLink();
        return;
    }
    auto* object = static_cast<TolvaneObject*>(
        ObjFileReader::lookupSavedObject(static_cast<int>(reader.readHex())));
    if (!object) {
        link_ = ObjLink::getTheEmptyObjLink();
        return;
    }
    if (object->isKindOf(NwObj::Class()))
        static_cast<NwObj*>(object)->setFlag(NwObj::flagDeleted, true);
    link_ = use(*object);
}
