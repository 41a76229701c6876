// A value that the objects holding the same one share, copied at the first change: a model
// holds millions of objects made from a few classes, and most of them never change what they
// took from their class. Copies share one record; the first write to a shared record copies
// it. Holders of the default value share a record that is never written nor freed, so that
// it may be read from any thread; other records count their holders without locking, as the
// objects that hold them live on the user-interface thread.
#pragma once

#include <cstdint>
#include <type_traits>

template <class T> class CopyOnWrite {
public:
    CopyOnWrite() : record_(&defaultRecord()) {}
    CopyOnWrite(const CopyOnWrite& other) : record_(other.hold()) {}
    CopyOnWrite& operator=(const CopyOnWrite& other) {
        Record* taken = other.hold();
        release();
        record_ = taken;
        return *this;
    }
    ~CopyOnWrite() { release(); }

    const T& operator*() const { return record_->value; }
    const T* operator->() const { return &record_->value; }

    // A value equal to the one held changes nothing and keeps the record shared.
    template <class Field> void set(Field T::*field, const std::type_identity_t<Field>& value) {
        if (record_->value.*field != value)
            edit().*field = value;
    }
    // The default value takes the shared default record again.
    void assign(const T& value) {
        if (record_->value == value)
            return;
        if (value == defaultRecord().value) {
            release();
            record_ = &defaultRecord();
        } else {
            edit() = value;
        }
    }
    // The value to write, in a record of its own.
    T& edit() {
        if (record_->fixed || record_->holders > 1) {
            auto* own = new Record{record_->value, 1, false};
            release();
            record_ = own;
        }
        return record_->value;
    }
    // Shares the other's record when the values are the same, as after a change that reached
    // both.
    void shareIfEqual(const CopyOnWrite& other) {
        if (record_ != other.record_ && record_->value == other.record_->value)
            *this = other;
    }
    bool sharesWith(const CopyOnWrite& other) const { return record_ == other.record_; }

private:
    struct Record {
        T value;
        std::uint32_t holders;
        bool fixed;
    };

    static Record& defaultRecord() {
        static Record record{T{}, 0, true};
        return record;
    }
    Record* hold() const {
        if (!record_->fixed)
            ++record_->holders;
        return record_;
    }
    void release() {
        if (!record_->fixed && --record_->holders == 0)
            delete record_;
    }

    Record* record_;
};
