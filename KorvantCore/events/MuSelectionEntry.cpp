/*
 * Keeps the data of one table row together with two ObjLinks, which come either from live objects
 * in the constructor or from saved object numbers that resolveLinks looks up after loading. The
 * entry owns both links: a move hands them over, and release gives them up on destruction,
 * assignment and resolving. The accessors go through the link at each call, so a pointer they
 * return should not be kept in its place.
 */
#include "KorvantCore/events/MuSelectionEntry.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <utility>

namespace {

ObjLink* linkOf(OLObject* object) {
    return object ? object->getObjLink() : nullptr;
}

// Only objects of the type are ever linked.
template <class T> T* linked(const ObjLink* link) {
    return link ? static_cast<T*>(link->getOLObject()) : nullptr;
}

// Number 0 means no object and passes without a report. A number above maxObjectNumber is turned
// away before the cast to int, which could otherwise change it into another object's number. An
// object of another type fails the dynamic_cast and is reported like a missing one, and this check
// is what lets linked use a static_cast.
template <class T> ObjLink* resolvedLink(std::uint64_t number) {
    if (number == 0)
        return nullptr;
    Object* found = number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                        ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                        : nullptr;
    auto* object = dynamic_cast<T*>(found);
    if (!object)
        reportMissingRelocation(number);
    return linkOf(object);
}

} // namespace

MuSelectionEntry::MuSelectionEntry(std::int32_t row, std::int32_t number, double portion,
                                   NwObj* unitClass, std::optional<std::string> name,
                                   List* attributeTable)
    : row_(row), number_(number), portion_(portion), unitClass_(linkOf(unitClass)),
      attributeTable_(linkOf(attributeTable)), name_(std::move(name)) {}

MuSelectionEntry::MuSelectionEntry(std::int32_t row, std::int32_t number, double portion,
                                   std::optional<std::string> name, std::uint64_t savedClass,
                                   std::uint64_t savedAttributes)
    : row_(row), number_(number), portion_(portion), name_(std::move(name)),
      savedClass_(savedClass), savedAttributes_(savedAttributes) {}

// The source's link fields become null, so its destructor does not give up links that now belong
// to this entry.
MuSelectionEntry::MuSelectionEntry(MuSelectionEntry&& other) noexcept
    : row_(other.row_), number_(other.number_), portion_(other.portion_),
      unitClass_(std::exchange(other.unitClass_, nullptr)),
      attributeTable_(std::exchange(other.attributeTable_, nullptr)), name_(std::move(other.name_)),
      savedClass_(other.savedClass_), savedAttributes_(other.savedAttributes_) {}

MuSelectionEntry& MuSelectionEntry::operator=(MuSelectionEntry&& other) noexcept {
    if (this != &other) {
        // The entry's own links go first, since the assignments below would overwrite the only
        // pointers to them. The self test above keeps an entry assigned to itself from losing its
        // links here.
        release();
        row_ = other.row_;
        number_ = other.number_;
        portion_ = other.portion_;
        unitClass_ = std::exchange(other.unitClass_, nullptr);
        attributeTable_ = std::exchange(other.attributeTable_, nullptr);
        name_ = std::move(other.name_);
        savedClass_ = other.savedClass_;
        savedAttributes_ = other.savedAttributes_;
    }
    return *this;
}

MuSelectionEntry::~MuSelectionEntry() {
    release();
}

void MuSelectionEntry::release() {
    for (ObjLink* link :
         {std::exchange(unitClass_, nullptr), std::exchange(attributeTable_, nullptr)})
        if (link)
            link->forgetIt();
}

NwObj* MuSelectionEntry::unitClass() const {
    return linked<NwObj>(unitClass_);
}

List* MuSelectionEntry::attributeTable() const {
    return linked<List>(attributeTable_);
}

// For entries built from saved numbers, once per loading: each number is set to 0 as it is used,
// so a second call would release the links and find nothing to replace them.
void MuSelectionEntry::resolveLinks() {
    release();
    unitClass_ = resolvedLink<NwObj>(std::exchange(savedClass_, 0));
    attributeTable_ = resolvedLink<List>(std::exchange(savedAttributes_, 0));
}
