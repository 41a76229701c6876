// The root of the toolkit's classes: each answers its type record, copies itself and tells its
// memory use.
#pragma once

#include "platform/jt/JtExport.h"
#include "platform/jt/JtRefCounted.h"
#include "platform/jt/JtType.h"

#include <cstddef>
#include <cstdint>

// What every toolkit class declares: its own type record and the answer to type().
#define JT_DECLARE_TYPE                                                                            \
public:                                                                                            \
    static const JtType* classType();                                                              \
    static const JtTypeId& classTypeID() {                                                         \
        return classType()->id();                                                                  \
    }                                                                                              \
    const JtType* type() const override {                                                          \
        return classType();                                                                        \
    }

namespace Jt {
// Identifiers of the toolkit's own classes: a fixed prefix and the class's number.
constexpr JtTypeId toolkitTypeId(std::uint16_t number) {
    return JtTypeId::fromGuid(0x4A54B000u + number, 0x7A11, 0x4C0B,
                              {0x9E, 0x5D, 0x31, 0x6F, 0x2B, 0x0C, 0x8A, 0x47});
}

// The create function of a class that the factory makes with its default constructor.
template <class T> JtRef<JtBase> createDefault() {
    return JtRef<JtBase>(new T);
}
} // namespace Jt

// What an outer interface keeps with a toolkit object (its own view of it): it lives exactly as
// long as the object, which deletes it.
class JT_API JtCompanion {
public:
    virtual ~JtCompanion();
};

class JT_API JtBase : public JtRefCounted {
public:
    static const JtType* classType();
    static const JtTypeId& classTypeID() { return classType()->id(); }
    virtual const JtType* type() const { return classType(); }
    bool isA(const JtType* other) const { return type()->isA(other); }

    // A new object of the same class with the same contents (children are shared, not copied).
    virtual JtRef<JtBase> _virtualClone() const = 0;
    // Bytes the object takes; with `withOwned` also what it keeps in containers of its own.
    virtual std::size_t _memSize(bool withOwned) const;

    // Takes the companion, deleting one held before; a clone starts without one.
    void setCompanion(JtCompanion* companion);
    JtCompanion* companion() const { return companion_; }

protected:
    JtBase() = default;
    JtBase(const JtBase& other) : JtRefCounted(other) {}
    ~JtBase() override;

private:
    JtCompanion* companion_ = nullptr;
};

// The clone of a class, typed as the caller knows it.
template <class T> JtRef<T> jtClone(const T& object) {
    return JtRef<T>(static_cast<T*>(object._virtualClone().get()));
}
