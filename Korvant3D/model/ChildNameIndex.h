// The name index of a container of the 3D object tree (folders and frames): its children by
// name in 59 buckets, names compared without regard to letter case. Entries point at the
// children, whose own names are the keys.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

class GraphObject;

class KORVANT_3D_API ChildNameIndex {
public:
    static constexpr std::size_t bucketCount = 59;
    // Whether a candidate name is in use where the unique name must be free.
    using NameTaken = std::function<bool(const char*)>;

    // The child filed under the name; null when none (or no name).
    GraphObject* find(const char* name) const;
    // Files the child in the container under its name and adds it to the container's children
    // unless it already is one. A name in use is made unique with `makeUnique` (quietly, by
    // `uniqueName`), else the child is refused (false) and nothing changes.
    bool fileChild(GraphObject& container, GraphObject* child, bool makeUnique,
                   const std::function<const char*(const char*)>& uniqueName);
    // Takes the child's entry out, under its current name or wherever a former name left it.
    void remove(const GraphObject* child);
    // The child's entry moves from the old name to its current one; the count of entries under
    // the current name's bucket.
    int reindex(GraphObject* child, const char* oldName);
    // Entries the buckets have room for.
    std::size_t capacity() const;

    // The name, when it is a valid identifier and not taken; else the name (or "Object_" for an
    // invalid one) followed by the first counter from 1 that is not taken. Valid until the next
    // call.
    static const char* uniqueName(const char* name, const NameTaken& taken);

private:
    using Bucket = std::vector<GraphObject*>;
    Bucket& bucketOf(const char* name);
    const Bucket& bucketOf(const char* name) const;
    bool erase(const char* name, const GraphObject* child);
    bool eraseAnywhere(const GraphObject* child);
    static void addEntry(Bucket& bucket, GraphObject* child);

    std::array<Bucket, bucketCount> buckets_;
};
