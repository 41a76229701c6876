// The path of a list of destinations that a track keeps for one direction (or a two-lane
// track for one lane): owned by the track, or the pointer of the track it derives from while
// it inherits. Vehicles and control methods look for a destination in the list it names.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>

class NwObj;
class ObjFileReader;
class ObjFileWriter;
class PathVar;
class TransientObject;

class KORVANT_CORE_API DestinationList {
public:
    DestinationList() = default;
    DestinationList(const DestinationList&) = delete;
    DestinationList& operator=(const DestinationList&) = delete;
    ~DestinationList();

    PathVar* path() const { return path_; }
    bool isOwn() const { return own_; }
    void setOwn(bool own) { own_ = own; }
    // A copy's list, made once: own, a copy of the origin's path; inherited, its pointer.
    void derive(const DestinationList& origin, bool own);
    // The list becomes the object's own: an object or a path naming one is linked, a text is
    // parsed as a path, anything else removes the list. Whether the pointer changed.
    bool assign(const TransientObject& value);
    // An inherited list takes the origin's pointer again; whether it changed.
    bool follow(const DestinationList& origin);
    // The list is the origin's again: an own one is dropped. Whether the pointer changed.
    bool inherit(const DestinationList& origin);
    // A loaded object without an origin owns the list; a void one is none.
    void ownAfterLoad();
    std::size_t memUsage() const;

    // The keyword and path value, when the list is own.
    void writeTo(const char* keyword, ObjFileWriter& writer) const;
    // The path value after the keyword; the list becomes own.
    void readFrom(ObjFileReader& reader);
    // Whether a cell of the list or table it names, resolved from the context (a node naming
    // its carrier's table), holds the destination.
    bool holds(const NwObj* destination, NwObj* context) const;

private:
    void freeOwn();

    PathVar* path_ = nullptr;
    bool own_ = true;
};
