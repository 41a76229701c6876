// The attribute kinds that hold one plain value: the value record is shared by pointer along
// the origin chain and copied only when an attribute takes its own. `Kind` is the concrete kind
// (its record, its default value, the value's text form: writeValue and readValue, and, where
// the value keeps storage of its own, valueHeapSize).
#pragma once

#include "Korvant3D/model/Attribute.h"

#include <memory>
#include <utility>

template <class Kind, class Value> class ValueAttribute : public Attribute {
public:
    // From the source attribute of the same index: objects derived from its owner (mode below 2)
    // share its value; copies of its owner take a copy of an own value. Any other source, or
    // none, gives an own default value.
    ValueAttribute(GraphObject* owner, std::uint32_t key, const Attribute* source, int mode)
        : Attribute(owner, key) {
        const auto* same =
            source && source->isSameKind(*this) ? static_cast<const Kind*>(source) : nullptr;
        if (!same) {
            value_ = std::make_shared<Value>(Kind::defaultValue());
            return;
        }
        setFlag(owned, false);
        if (mode >= 2 && same->hasFlag(owned)) {
            value_ = std::make_shared<Value>(*same->value_);
            setFlag(owned, true);
            setFlag(ownedByDefault, same->hasFlag(ownedByDefault));
        } else {
            value_ = same->value_;
        }
        setFlag(connected, same->hasFlag(connected));
    }

    using ValueType = Value;

    const Value& value() const { return *value_; }
    // The setter every change goes through; `source` goes on to the owner's announcement.
    void set(const Value& value, const void* source = nullptr) {
        notifyBeforeChange();
        if (hasFlag(owned)) {
            *value_ = value;
        } else {
            value_ = std::make_shared<Value>(value);
            setFlag(owned, true);
            propagateToHeirs(false, 0, true);
        }
        notifyAfterChange(source);
    }
    // The same without announcement, as while an object is made.
    void setQuietly(const Value& value) {
        const bool wasAttached = hasFlag(attached);
        setFlag(attached, false);
        set(value);
        setFlag(attached, wasAttached);
    }

    const XQHRuntimeClass* getMetaClass() const override { return &Kind::myClass; }

    void assignFrom(const Attribute& other) override {
        if (!other.isSameKind(*this))
            return;
        const auto& same = static_cast<const Kind&>(other);
        notifyBeforeChange();
        if (!takeStateFrom(other)) {
            if (hasFlag(owned)) {
                *value_ = *same.value_;
            } else {
                value_ = std::make_shared<Value>(*same.value_);
                setFlag(owned, true);
                propagateToHeirs(false, 0, true);
            }
        }
        notifyAfterChange(nullptr);
    }

    // An own value adds its record and what the kind counts of its storage.
    std::size_t memUsage() const override {
        if (!hasFlag(owned))
            return Attribute::memUsage();
        if constexpr (requires(const Value& value) { Kind::valueHeapSize(value); })
            return Attribute::memUsage() + Kind::valueHeapSize(*value_);
        else
            return Attribute::memUsage() + sizeof(Value);
    }

    bool isSameKindAndValue(const Attribute& other) const override {
        return other.isSameKind(*this) && *static_cast<const Kind&>(other).value_ == *value_;
    }

    std::unique_ptr<Attribute> clone(int mode, GraphObject* newOwner) const override {
        auto copy = std::make_unique<Kind>(newOwner ? newOwner : owner(), key(), this, mode);
        copy->assignFrom(*this);
        return copy;
    }

    void makeOwn(bool notify) override {
        if (hasFlag(owned))
            return;
        const bool announce = notify && hasFlag(attached);
        auto copy = std::make_shared<Value>(*value_);
        if (announce)
            notifyBeforeChange();
        value_ = std::move(copy);
        setFlag(owned, true);
        propagateToHeirs(announce, 0, true);
        if (announce)
            notifyAfterChange(nullptr);
    }

    bool sharesValueWith(const Attribute& other) const override {
        return other.isSameKind(*this) && static_cast<const Kind&>(other).value_ == value_;
    }

    void inheritFrom(Attribute* source, bool notify, int mode) override {
        if (!source) {
            if (!hasFlag(owned))
                adoptOwnValue(std::make_shared<Value>(Kind::defaultValue()), notify, mode);
            return;
        }
        if (!source->isSameKind(*this))
            return;
        if (notify)
            notifyBeforeChange();
        setFlag(owned, false);
        value_ = static_cast<const Kind*>(source)->value_;
        propagateToHeirs(notify, mode, false);
        if (notify)
            notifyAfterChange(nullptr);
    }

    void write(ObjFileWriter& writer) const override { Kind::writeValue(writer, *value_); }

    bool read(ObjFileReader& reader) override {
        Value read = *value_;
        const bool complete = Kind::readValue(reader, read);
        setQuietly(read);
        return complete;
    }

    // A new record as own value, on an attribute that shares.
    void adoptOwnValue(std::shared_ptr<Value> record, bool notify, int mode) {
        if (notify)
            notifyBeforeChange();
        value_ = std::move(record);
        setFlag(owned, true);
        propagateToHeirs(notify, mode, true);
        if (notify)
            notifyAfterChange(nullptr);
    }

private:
    std::shared_ptr<Value> value_;
};
