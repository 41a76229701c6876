/*
 * Finds the children of a container by name, ignoring case, through a fixed number of hash
 * buckets. An entry holds only the child pointer and lies in the bucket of the name it was filed
 * under, so a name change must be followed by reindex. Where the former name is unknown or no
 * longer fits, eraseAnywhere searches every bucket instead.
 */
#include "Korvant3D/model/ChildNameIndex.h"

#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/GraphObject.h"
#include "KorvantCore/api/VantrixAPI3D.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <string>

namespace {

// Whether the child stands in the parent's list: its parent pointer and the list's links agree.
bool isInChildList(const GraphObject& parent, const GraphObject& child) {
    if (child.parent() != &parent)
        return false;
    return child.prevSibling() ? child.prevSibling()->nextSibling() == &child
                               : parent.firstChild() == &child;
}

} // namespace

// The hash ignores case just as the comparison in find does; otherwise names differing only in
// case would land in different buckets.
ChildNameIndex::Bucket& ChildNameIndex::bucketOf(const char* name) {
    return buckets_[hashNameNoCase(name, bucketCount) % bucketCount];
}

const ChildNameIndex::Bucket& ChildNameIndex::bucketOf(const char* name) const {
    return buckets_[hashNameNoCase(name, bucketCount) % bucketCount];
}

GraphObject* ChildNameIndex::find(const char* name) const {
    if (!name)
        return nullptr;
    for (GraphObject* child : bucketOf(name))
        if (compareNamesNoCase(child->getName(), name) == 0)
            return child;
    return nullptr;
}

// Grows by a quarter plus 4, asking for room for 4, 9, then 15 entries, which keeps the many small
// buckets tight.
void ChildNameIndex::addEntry(Bucket& bucket, GraphObject* child) {
    if (bucket.size() == bucket.capacity())
        bucket.reserve(bucket.capacity() + bucket.capacity() / 4 + 4);
    bucket.push_back(child);
}

bool ChildNameIndex::erase(const char* name, const GraphObject* child) {
    Bucket& bucket = bucketOf(name);
    const auto found = std::find(bucket.begin(), bucket.end(), child);
    if (found == bucket.end())
        return false;
    // Unordered: the last entry takes the place.
    *found = bucket.back();
    bucket.pop_back();
    return true;
}

bool ChildNameIndex::eraseAnywhere(const GraphObject* child) {
    for (Bucket& bucket : buckets_) {
        const auto found = std::find(bucket.begin(), bucket.end(), child);
        if (found != bucket.end()) {
            *found = bucket.back();
            bucket.pop_back();
            return true;
        }
    }
    return false;
}

bool ChildNameIndex::fileChild(GraphObject& container, GraphObject* child, bool makeUnique,
                               const std::function<const char*(const char*)>& uniqueName) {
    // Refusals come before any change to the child or the index.
    if (!container.canAdopt(child))
        return false;
    const GraphObject* filed = find(child->getName());
    if (filed == child)
        return true;
    if (filed) {
        if (!makeUnique)
            return false;
        // Copied at once, since the function may return a shared buffer, as uniqueName below does.
        const std::string unique = uniqueName(child->getName());
        static_cast<Attribute_String*>(child->attribute(GraphObject::nameAttribute))
            ->setQuietly(unique);
    }
    // An inherited name may have changed under the entry: the entry under the former name goes.
    bool alreadyChild = false;
    if (!child->hasOwnName() && eraseAnywhere(child))
        // One still in the list stays where it stands; one taken out is added again.
        alreadyChild = child->parent() == &container && isInChildList(container, *child);
    // The qualified call goes straight to the base version and bypasses an override in the
    // container.
    if (!alreadyChild)
        container.GraphObject::addChild(child, 1);
    // The name is read again because it may have been made unique above.
    addEntry(bucketOf(child->getName()), child);
    return true;
}

void ChildNameIndex::remove(const GraphObject* child) {
    if (!child)
        return;
    // Under its current name; an entry left under a former one must not outlive the child.
    if (!erase(child->getName(), child))
        eraseAnywhere(child);
}

// Call after the rename: the new bucket comes from the child's current name. Returns that bucket's
// size, or 0 for null.
int ChildNameIndex::reindex(GraphObject* child, const char* oldName) {
    if (!child)
        return 0;
    if (!oldName || !erase(oldName, child))
        eraseAnywhere(child);
    Bucket& bucket = bucketOf(child->getName());
    addEntry(bucket, child);
    return static_cast<int>(bucket.size());
}

std::size_t ChildNameIndex::capacity() const {
    std::size_t entries = 0;
    for (const Bucket& bucket : buckets_)
        entries += bucket.capacity();
    return entries;
}

// With Box and Box1 taken the result is Box2. The text stays valid only until the next call.
const char* ChildNameIndex::uniqueName(const char* name, const NameTaken& taken) {
    static std::string unique;
    const char* base =
        !name || VantrixAPI3D::isInvalidIdentifier(name) ? GraphObject::defaultName : name;
    unique = base;
    const std::size_t baseLength = unique.size();
    for (unsigned counter = 1; taken(unique.c_str()); ++counter) {
        // Cuts off the previous counter, or Box1 would grow to Box12.
        unique.resize(baseLength);
        unique += std::to_string(counter);
    }
    return unique.c_str();
}
