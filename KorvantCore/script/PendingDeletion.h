// What a call frame keeps alive beyond its deletion until the frame ends: nothing, one object,
// or an ObjectsToDestroy once there are several. Each object kept has a use (busy count) of the
// frame's, so its deletion stops after the marking and the frame's end finishes it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class ObjFileReader;
class ObjFileWriter;
class ObjLink;
class TolvaneObject;

class KORVANT_CORE_API PendingDeletion {
public:
    PendingDeletion() = default;
    PendingDeletion(const PendingDeletion&) = delete;
    PendingDeletion& operator=(const PendingDeletion&) = delete;
    // Drops a link not yet given up, without finishing anything.
    ~PendingDeletion();

    bool empty() const { return link_ == nullptr; }
    // The one object kept, or the collection; null when none is or it is gone.
    TolvaneObject* kept() const;
    // Keeps the object with a use of its own, also when it is kept already.
    void add(TolvaneObject& object);
    // Keeps the object unless it is kept already.
    void addOnce(TolvaneObject& object);
    // Hands the link over, for a release later (see releaseLink); none is kept then.
    ObjLink* take();
    // The frame answered that the deletion is refused: the object kept first is told so.
    void refuse();
    // The frame ends: the uses go, and each object whose last use goes is destroyed.
    void finish();
    // A link taken from a frame gives up its use: at the last, the object (or each object of a
    // collection) finishes its deletion. The link is dropped.
    static void releaseLink(ObjLink* link);

    // "D1" and the object's number, or the collection's "Dn"; nothing when none is kept.
    void writeTo(ObjFileWriter& writer) const;
    // After "D1" (`many` false) or "Dn": the objects as written, each taking a use.
    void readFrom(ObjFileReader& reader, bool many);

private:
    ObjLink* link_ = nullptr;
};
