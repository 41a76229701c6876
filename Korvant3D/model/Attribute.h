// A setting of a 3D object: it owns its value or shares the value of the attribute with the same
// index in the object's origin, so an object derived from a class shows the class's settings
// until one is set on the object itself. Every change is announced to the owning object before
// and after it happens, and to every derived object that shares the changed value.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantBase/XQHRuntimeClass.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class GraphObject;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_3D_API Attribute {
public:
    enum Flag : std::uint8_t {
        // In the table of a live object: only attached attributes announce changes.
        attached = 1,
        owned = 2,
        // Owns a value only because no origin attribute existed when it last looked for one.
        ownedByDefault = 4,
        // Never goes back to sharing.
        keepOwnValue = 8,
        // Coupled with the same setting of the core object.
        connected = 16,
    };

    static XQHRuntimeClass myClass;

    Attribute(const Attribute&) = delete;
    Attribute& operator=(const Attribute&) = delete;
    virtual ~Attribute() = default;

    // The kind's record; the same record is the same kind.
    virtual const XQHRuntimeClass* getMetaClass() const = 0;
    // Value and state of another attribute of the kind; any other is ignored.
    virtual void assignFrom(const Attribute& other) = 0;
    virtual bool isSameKindAndValue(const Attribute& other) const { return isSameKind(other); }
    virtual std::size_t memUsage() const { return getMetaClass()->size; }
    // A new attribute of the kind for the owner (this one's when null), made from this one in
    // the mode, then taking over its value and state; not attached.
    virtual std::unique_ptr<Attribute> clone(int mode, GraphObject* newOwner) const = 0;
    // A shared value becomes a private copy; heirs that shared it share the copy.
    virtual void makeOwn(bool notify) = 0;
    virtual bool sharesValueWith(const Attribute& other) const = 0;
    // Shares the source's value; without a source, takes an own default value if it owns none.
    virtual void inheritFrom(Attribute* source, bool notify, int mode) = 0;
    // The value's text behind the block's "Value" keyword, and its reading back into an own
    // value without announcement; false for text that is not of the kind's form or ends early,
    // the value then holding what was read of it.
    virtual void write(ObjFileWriter& writer) const = 0;
    virtual bool read(ObjFileReader& reader) = 0;

    GraphObject* owner() const { return owner_; }
    std::uint32_t key() const { return key_; }
    int index() const { return static_cast<int>(key_ & 0xFFFF); }
    bool isSameKind(const Attribute& other) const { return getMetaClass() == other.getMetaClass(); }
    bool hasFlag(Flag flag) const { return (flags_ & flag) != 0; }
    void setFlag(Flag flag, bool on) {
        flags_ = static_cast<std::uint8_t>(on ? flags_ | flag : flags_ & ~flag);
    }

    // The owner hears first, then each heir's attribute that shares the value.
    void notifyBeforeChange();
    // `source` goes on to the owner (the core object when the core made the change).
    void notifyAfterChange(const void* source);
    // Attributes of derived objects that share or own only by default follow this one: those
    // of the heirs and, with `descend`, of everything derived from them.
    void propagateToHeirs(bool notify, int mode, bool descend);
    // Back to sharing the origin's value as far as the flags allow; true when it shares.
    bool reinherit(bool notify, int mode);
    // The ownership state of another attribute before its value is copied; true when no copy is
    // needed.
    bool takeStateFrom(const Attribute& other);
    // Couples or uncouples the setting with the core object, down the heirs that share it.
    void setConnected(bool on);

protected:
    Attribute(GraphObject* owner, std::uint32_t key) : owner_(owner), key_(key) {}

    // The attribute with this index in the owner's real origin; null without one.
    Attribute* originAttribute() const;

private:
    GraphObject* owner_;
    std::uint8_t flags_ = owned;
    std::uint32_t key_;
};
