// The objects one call frame keeps alive beyond their deletion, once it keeps more than one:
// each has a use (busy count) of the frame's and a counted link. When the frame ends, the
// collection gives up the uses from the newest to the oldest, so that each object whose last use
// goes is destroyed, and then goes itself.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/TolvaneObject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ObjLink;

class KORVANT_CORE_API ObjectsToDestroy : public TolvaneObject {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    const XQHRuntimeClass* getClass() const override;

    ObjectsToDestroy();
    // Drops the links that were not given up.
    ~ObjectsToDestroy() override;

    // Takes over a counted link whose object already has its use.
    void add(ObjLink* link);
    bool holds(const TolvaneObject* object) const;
    std::size_t count() const { return links_.size(); }
    // The object of the entry; null once it is gone (or for the empty link read in its place).
    TolvaneObject* at(std::size_t index) const;

    // Gives up each object's use from the newest to the oldest (an object whose last use goes
    // finishes its deletion), drops the links and deletes the collection.
    void finishDelete() override;
    // "Dn", the count and the object numbers, the newest first.
    bool writeTo(ObjFileWriter& writer) override;
    // After "Dn": the count and the numbers. Each object found takes a use; a number that names
    // none leaves the empty link in its place (reported as a missing object).
    static ObjectsToDestroy* read(ObjFileReader& reader);
    // The paths of the objects listed that are marked as deleted, each once, in the order they
    // were added, joined by ", "; none when no object qualifies.
    std::optional<std::string> getPath() const override;

private:
    std::vector<ObjLink*> links_;
};
