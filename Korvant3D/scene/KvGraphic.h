// A graphic group of an object node: one named geometry of the object, with the flags that say
// whether it is shown, shown only with the object's inside, pickable and made by the engine.
#pragma once

#include "Korvant3D/scene/KvGroup.h"

class OptView;

class KORVANT_3D_API KvGraphic : public KvGroup {
    JT_DECLARE_TYPE
public:
    enum GraphicFlag : std::uint8_t { generated = 1, locked = 2, internal = 4, visible = 8 };

    // Named "default" and visible.
    KvGraphic();
    // All flags clear.
    explicit KvGraphic(const JtString& name);

    bool hasGraphicFlag(GraphicFlag flag) const { return graphicFlags_ & flag; }
    void setGraphicFlag(GraphicFlag flag, bool on);
    std::uint8_t graphicFlags() const { return graphicFlags_; }

    // The owning object node's object.
    GraphObject* getGraphObject() const override;
    bool isPickable() const override { return false; }
    // Shown in every view when visible and, if internal, only while the object shows its
    // content; else in none.
    virtual void applyVisibility(bool objectShowsContent);

    JtRef<JtBase> _virtualClone() const override;

    // Graphic groups in the views and in the object's lists.
    // Sets or clears the view's bit: a visible internal group shows in the view opened on its
    // object or while the object shows its content; any other visible group everywhere, in the
    // view opened on its object only while that view shows outside graphics.
    virtual void applyVisibilityInView(const OptView& view, bool isViewRoot, bool showExternal,
                                       bool objectShowsContent);
    // The object's lists of visible, internal and locked groups follow the new name.
    void setName(const JtString& name) override;
    // Memory use.
    // The whole tree while the owning object owns its graphic settings (or there is no owning
    // object); the group alone while the geometry is the class's, which counts it.
    std::uint64_t memUsage() const override;

    // Scene files: the group's flags are stored after the node's.
    std::vector<std::int32_t> storedFields() const override;
    bool restoreFields(std::span<const std::int32_t> fields) override;

protected:
    KvGraphic(const KvGraphic&) = default;
    // For the state and caption groups: no name, flags as a nameless group's.
    struct Nameless {};
    KvGraphic(Nameless, std::uint8_t nodeFlags);

private:
    std::uint8_t graphicFlags_;
};
