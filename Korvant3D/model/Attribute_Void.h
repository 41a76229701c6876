// The attribute kind without a value: it keeps only whether the object sets the setting itself
// or inherits it, and takes that state from an attribute of any kind.
#pragma once

#include "Korvant3D/model/Attribute.h"

class KORVANT_3D_API Attribute_Void final : public Attribute {
public:
    static XQHRuntimeClass myClass;

    // Shares (owns nothing) when made from an attribute of its kind with a mode below 2.
    Attribute_Void(GraphObject* owner, std::uint32_t key, const Attribute* source, int mode);

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    // The ownership state of any attribute; an own one when that state says so.
    void assignFrom(const Attribute& other) override;
    std::unique_ptr<Attribute> clone(int mode, GraphObject* newOwner) const override;
    void makeOwn(bool notify) override;
    bool sharesValueWith(const Attribute& other) const override { return isSameKind(other); }
    void inheritFrom(Attribute* source, bool notify, int mode) override;
    // An empty text, read and dropped.
    void write(ObjFileWriter& writer) const override;
    bool read(ObjFileReader& reader) override;
};
