// One setting of a 3D object, found by its place in the object's table when it is of the kind:
// read, asked whether the object owns it, and changed as one announced change. A change of one
// part of a composite value copies the whole value, so the whole setting becomes the object's
// own. An object without such a setting (none, or of another kind there) has none to change.
// A change that an inheriting object passes on goes to the setting it inherits while its class
// has content, so that the class and every instance following it change together.
#pragma once

#include "Korvant3D/model/GraphObject.h"

template <class Kind> class ObjectSetting {
public:
    using Value = typename Kind::ValueType;

    ObjectSetting(const GraphObject* object, int index)
        : attribute_(object ? kindAt(*object, index) : nullptr) {}

    // The setting that a change of the object's setting goes to: up the origins while the
    // setting is inherited and the origin, which has the setting too, has child objects.
    static ObjectSetting ofChange(const GraphObject* object, int index) {
        const GraphObject* owner = object;
        while (owner) {
            const Kind* here = kindAt(*owner, index);
            const GraphObject* origin = owner->originLink();
            if (!here || here->hasFlag(Attribute::owned) || !owner->hasRealOrigin() ||
                !origin->firstChild() || !kindAt(*origin, index))
                break;
            owner = origin;
        }
        return ObjectSetting(owner, index);
    }

    explicit operator bool() const { return attribute_ != nullptr; }
    Kind* attribute() const { return attribute_; }
    const Value& value() const { return attribute_->value(); }
    bool isOwned() const { return attribute_ && attribute_->hasFlag(Attribute::owned); }
    void set(const Value& value) const {
        if (attribute_)
            attribute_->set(value);
    }
    template <class Change> void change(Change&& part) const {
        if (!attribute_)
            return;
        Value copy = attribute_->value();
        part(copy);
        attribute_->set(copy);
    }

private:
    static Kind* kindAt(const GraphObject& object, int index) {
        Attribute* found = object.attribute(index);
        return found && found->getMetaClass() == &Kind::myClass ? static_cast<Kind*>(found)
                                                                : nullptr;
    }

    Kind* attribute_;
};

// The value of the object's setting of the kind at that place, or the kind's empty value.
template <class Kind> typename Kind::ValueType settingValue(const GraphObject& object, int index) {
    const ObjectSetting<Kind> setting(&object, index);
    return setting ? setting.value() : typename Kind::ValueType{};
}
