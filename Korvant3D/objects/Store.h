// The 3D object of the core's stores: its generated graphic is a platform or a rack of the
// size its store configuration gives, with the store's origin at the centre of the base.
// Stored under the class keyword "Store".
#pragma once

#include "Korvant3D/model/StationaryObject.h"

struct MUAnimationArea;
struct StoreConfigurationData;

class KORVANT_3D_API Store : public StationaryObject {
public:
    static XQHRuntimeClass myClass;
    static const std::int32_t classNumber;

    enum StoreAttributeIndex : int { autoStoreConfigAttribute = 22 };
    static constexpr int lastAttributeIndex = autoStoreConfigAttribute;

    Store(GraphObject* parent, GraphObject* origin, int mode);
    static Store* createStoreObject(GraphObject* parent, GraphObject* origin, int mode) {
        return create<Store>(parent, origin, mode);
    }
    static Store* createStoreUnderRoot(GraphObject* root) {
        return createStoreObject(root, nullptr, 4);
    }

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    GraphObject* createCopy(int mode, GraphObject* parent, int) override {
        return createStoreObject(parent, this, mode);
    }
    int lookupAttributeIndex(const char* name) const override;
    // A changed configuration rebuilds the generated graphic while automatic graphics are on.
    void attributeChanged(Attribute* attribute, const void* source) override;
    // Kind '0' a platform, '1' a rack of the core's columns and rows; any other kind leaves
    // the group as it is.
    void createDefaultGraphic() override;

    const StoreConfigurationData& configuration() const;
    // While the store holds its configuration or its automatic-graphics switch, the MU area
    // follows them: of unit size, on the platform's top or before the rack's front, used while
    // the graphic is generated; its turn stays.
    void syncMUAreaWithStoreConfig();
    static MUAnimationArea muAreaFor(const MUAnimationArea& current, char kind, bool enabled);
    // The rack's cell: the length per column (all of it with no columns), the depth, the height
    // per row and a half (as given with no rows).
    static std::array<double, 3> rackCell(const StoreConfigurationData& configuration, int columns,
                                          int rows);
};
