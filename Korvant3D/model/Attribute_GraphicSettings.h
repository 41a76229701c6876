// The attribute kind that says whether an object's graphics are its own (an own value) or
// those of its class (shared). Its box is never stored: an object that takes its own graphics
// starts from the empty box, and only an own box takes over another's coordinates.
#pragma once

#include "Korvant3D/model/Attribute.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cfloat>
#include <memory>

// The box of the object's graphic as last measured. Unset: not measured since the graphic
// changed. Measured: minimum <= maximum on each axis. Stale: a measured box kept with minimum
// and maximum exchanged, so that its coordinates survive until the graphic is measured again.
struct GraphicSettingsBox {
    DCoordinate3d minimum{DBL_MAX, DBL_MAX, DBL_MAX};
    DCoordinate3d maximum{-DBL_MAX, -DBL_MAX, -DBL_MAX};

    bool isUnset() const { return minimum.x == DBL_MAX; }
    bool isMeasured() const {
        return minimum.x <= maximum.x && minimum.y <= maximum.y && minimum.z <= maximum.z;
    }
    bool isStale() const { return !isUnset() && !isMeasured(); }
    // Minimum and maximum exchanged: a measured box made stale, a stale one put back.
    GraphicSettingsBox exchanged() const { return {maximum, minimum}; }
    bool operator==(const GraphicSettingsBox&) const = default;
};

class KORVANT_3D_API Attribute_GraphicSettings final : public Attribute {
public:
    static XQHRuntimeClass myClass;

    Attribute_GraphicSettings(GraphObject* owner, std::uint32_t key, const Attribute* source,
                              int mode);

    const GraphicSettingsBox& value() const { return *value_; }
    // An attribute that shares takes an own empty box, not the one given.
    void setValue(const GraphicSettingsBox& box);
    // The box's state is no change of the setting: it goes into the record the attribute holds
    // (the class's while it inherits), announced to nobody.
    void storeBox(const GraphicSettingsBox& box) { *value_ = box; }
    // An own empty box; the heirs that follow this one follow.
    void adoptDefault(bool notify, int mode);

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    void assignFrom(const Attribute& other) override;
    std::size_t memUsage() const override;
    std::unique_ptr<Attribute> clone(int mode, GraphObject* newOwner) const override;
    void makeOwn(bool notify) override;
    bool sharesValueWith(const Attribute& other) const override;
    // An owner whose automatic graphics were set apart from the source owner's keeps graphics
    // of its own.
    void inheritFrom(Attribute* source, bool notify, int mode) override;
    void write(ObjFileWriter&) const override {}
    bool read(ObjFileReader&) override { return true; }

private:
    std::shared_ptr<GraphicSettingsBox> value_;
};
