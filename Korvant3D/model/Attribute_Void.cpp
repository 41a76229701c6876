/*
 * Represents a setting that has no value, only the state of being owned or inherited.
 * Construction, assignment and inheriting therefore just move flags, and there is no value to pass
 * on to heirs. In a stored block a text fills the place of the value: write puts it there and read
 * drops it.
 */
#include "Korvant3D/model/Attribute_Void.h"

#include "Korvant3D/model/Attribute_String.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <string>

XQHRuntimeClass Attribute_Void::myClass{&Attribute::myClass, 0, 0, "Attribute_Void",
                                        sizeof(Attribute_Void)};

namespace {

const MetaClassInitializer attributeVoidRecord(&Attribute_Void::myClass);

} // namespace

Attribute_Void::Attribute_Void(GraphObject* owner, std::uint32_t key, const Attribute* source,
                               int mode)
    : Attribute(owner, key) {
    // Without a source of the same kind the flags stay as the base constructor set them.
    if (!source || !source->isSameKind(*this))
        return;
    // Ownership is copied only in mode 2 or above from an owning source; in mode 1 the new
    // attribute inherits, and ownedByDefault is cleared along with owned.
    const bool copies = mode >= 2 && source->hasFlag(owned);
    setFlag(owned, copies);
    setFlag(ownedByDefault, copies && source->hasFlag(ownedByDefault));
    setFlag(connected, source->hasFlag(connected));
}

void Attribute_Void::assignFrom(const Attribute& other) {
    // Becomes own without notice when takeStateFrom leaves the state to the caller.
    if (!takeStateFrom(other))
        makeOwn(false);
}

std::unique_ptr<Attribute> Attribute_Void::clone(int mode, GraphObject* newOwner) const {
    auto copy = std::make_unique<Attribute_Void>(newOwner ? newOwner : owner(), key(), this, mode);
    copy->assignFrom(*this);
    return copy;
}

void Attribute_Void::makeOwn(bool notify) {
    // Decided once, so that the notices before and after the change come as a pair. An attribute
    // not yet attached changes silently.
    const bool announce = notify && hasFlag(attached);
    if (announce)
        notifyBeforeChange();
    setFlag(owned, true);
    if (announce)
        notifyAfterChange(nullptr);
}

void Attribute_Void::inheritFrom(Attribute* source, bool notify, int) {
    // With no source to follow, the owned state stays as it is.
    if (!source)
        return;
    if (notify)
        notifyBeforeChange();
    setFlag(owned, false);
    if (notify)
        notifyAfterChange(nullptr);
}

void Attribute_Void::write(ObjFileWriter& writer) const {
    writer.writeString("");
}

bool Attribute_Void::read(ObjFileReader& reader) {
    std::string dropped;
    // Consumes the text so that the reader stands behind it for the next attribute; the result
    // only says whether there was something to read.
    return Attribute_String::readValue(reader, dropped);
}
