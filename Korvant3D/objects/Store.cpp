/*
 * Generates a store's platform or rack and keeps its MU area in step with the configuration.
 * Changes arrive in attributeChanged, which syncs the area first and then, if automatic graphics
 * are on, marks the generated graphic as out of date. createDefaultGraphic later reads the
 * configuration afresh, asks the core for a rack's columns and rows, and swaps the new geometry
 * into the generated group. The attribute tables and the class number are set up during static
 * initialisation, before any store is constructed from this class's normal use.
 */
#include "Korvant3D/objects/Store.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttributeFactory.h"
#include "Korvant3D/model/AttributeKeywordIndex.h"
#include "Korvant3D/model/AttributeNames.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/MUAnimationArea.h"
#include "Korvant3D/model/StoreConfigurationData.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/scene/PlatformCreationParameters.h"
#include "Korvant3D/scene/RackCreationParameters.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <algorithm>
#include <iterator>

XQHRuntimeClass Store::myClass{&StationaryObject::myClass, 0, 0, "Store", sizeof(Store)};
// Taken from a running counter, so the value depends on initialisation order and has meaning only
// within one run.
const std::int32_t Store::classNumber = ++uniqueClassIdCounter;

namespace {

const MetaClassInitializer storeRecord(&Store::myClass);

// This table and the names below run in parallel from autoStoreConfigAttribute on, and the count
// is taken from this one. A new attribute needs an entry at the same place in both, and
// lastAttributeIndex has to follow.
constexpr int storeAttributeKinds[] = {kindStoreConfiguration};
constexpr const char* storeAttributeNames[] = {"AutoStoreConfig"};
constexpr int storeAttributeCount = static_cast<int>(std::size(storeAttributeKinds));

// The comma expression makes the registration run as this constant is initialised. It needs
// classNumber, which is defined further up and so already has its value.
const bool storeAttributeNamesRegistered =
    (AttributeNames::registerNames(Store::classNumber, storeAttributeNames,
                                   Store::autoStoreConfigAttribute, storeAttributeCount),
     true);

constexpr char platformKind = '0';
constexpr char rackKind = '1';
// The MU area's plane of a rack: its front.
constexpr std::uint8_t frontWall = 1;

// A material the object does not use is none.
GraphicCreationParameters::MaterialSlot materialSlot(const Material& material) {
    if (!material.isOwn())
        return std::nullopt;
    return MaterialParameters{NodeMaterialRecord::fromMaterial(material)};
}

} // namespace

Store::Store(GraphObject* parent, GraphObject* origin, int mode)
    : StationaryObject(parent, origin, mode) {
    declareAttributes(classNumber, autoStoreConfigAttribute, storeAttributeKinds,
                      storeAttributeCount, origin, mode);
}

int Store::lookupAttributeIndex(const char* name) const {
    // Built on the first lookup and then shared by all stores. Own names are tried first, and a
    // negative result passes the name on to the base class.
    static const AttributeKeywordIndex index = [] {
        AttributeKeywordIndex built;
        built.add(storeAttributeNames, autoStoreConfigAttribute, storeAttributeCount);
        return built;
    }();
    const int own = index.find(name);
    return own >= 0 ? own : StationaryObject::lookupAttributeIndex(name);
}

const StoreConfigurationData& Store::configuration() const {
    // The cast is unchecked, so the attribute must exist; syncMUAreaWithStoreConfig tests for it
    // before calling.
    return static_cast<const Attr<StoreConfigurationData>*>(attribute(autoStoreConfigAttribute))
        ->value();
}

void Store::attributeChanged(Attribute* changed, const void* source) {
    StationaryObject::attributeChanged(changed, source);
    if (!changed)
        return;
    if (changed == attribute(autoGraphicsActiveAttribute)) {
        syncMUAreaWithStoreConfig();
        OptViewList::requestRedraw();
        return;
    }
    // The index alone is not enough, as another class may number an attribute 22 too; the upper 16
    // bits of the key must also hold this class's number.
    if (changed->index() != autoStoreConfigAttribute ||
        (changed->key() >> 16) != static_cast<std::uint32_t>(classNumber))
        return;
    // Done before the switch is tested, so the area follows the configuration even while automatic
    // graphics are off.
    syncMUAreaWithStoreConfig();
    if (!static_cast<const Attribute_Bool*>(attribute(autoGraphicsActiveAttribute))->value())
        return;
    invalidateDefaultGraphic();
    OptViewList::requestRedraw();
}

// Works on a copy, so fields not set here, such as the turn, carry over. An unknown kind keeps its
// centre and orientation but still gets unit size and the enabled state.
MUAnimationArea Store::muAreaFor(const MUAnimationArea& current, char kind, bool enabled) {
    MUAnimationArea area = current;
    area.relativeSize = {1, 1};
    if (kind == platformKind) {
        area.relativeCenter = {0, 0, 1};
        area.orientation = MUAnimationArea::floor;
    } else if (kind == rackKind) {
        area.relativeCenter = {0, 0, 0.5};
        area.orientation = frontWall;
    }
    area.enabled = enabled;
    return area;
}

void Store::syncMUAreaWithStoreConfig() {
    const Attribute* config = attribute(autoStoreConfigAttribute);
    const auto* autoGraphics =
        static_cast<const Attribute_Bool*>(attribute(autoGraphicsActiveAttribute));
    auto* area = static_cast<Attr<MUAnimationArea>*>(attribute(muAniAreaAttribute));
    // With neither attribute owned by this store, the area is left as it is.
    if (!config || !autoGraphics || !area ||
        !(config->hasFlag(Attribute::owned) || autoGraphics->hasFlag(Attribute::owned)))
        return;
    const MUAnimationArea synced =
        muAreaFor(area->value(), configuration().storeType, autoGraphics->value());
    // Setting only a differing value avoids needless changes to the attribute.
    if (!(synced == area->value()))
        area->set(synced);
}

std::array<double, 3> Store::rackCell(const StoreConfigurationData& configuration, int columns,
                                      int rows) {
    const DCoordinate3d& size = configuration.dimensions;
    // A rack 4 long and 2.5 high with 4 columns and 2 rows gets cells 4 / 4 = 1 long and 2.5 / 2.5
    // = 1 high, with half a row left over. The tests also keep a count of zero from dividing.
    return {columns > 0 ? size.x / columns : size.x, size.y,
            rows > 0 ? size.z / (rows + 0.5) : size.z};
}

void Store::createDefaultGraphic() {
    KvGraphic* group = getGeneratedGroup(0);
    if (!group)
        return;
    const StoreConfigurationData& config = configuration();
    const auto first = materialSlot(config.storageAreaMaterial);
    const auto second = materialSlot(config.postMaterial);
    JtRef<JtGroup> built;
    if (config.storeType == platformKind) {
        const JtRef<PlatformCreationParameters> platform(new PlatformCreationParameters(
            {config.dimensions.x, config.dimensions.y, config.dimensions.z}, first, second));
        built = platform->createGraphic();
    } else if (config.storeType == rackKind) {
        // Without a core object both stay 0: rackCell then returns the whole size and the counts
        // below are raised to 1, giving a single cell as large as the store. Raising them before
        // the cast also keeps a negative count from turning into a huge unsigned one.
        int columns = 0;
        int rows = 0;
        if (NwObj* core = coreObject())
            VantrixAPI::Vantrix()->GetDimensionOfArrayCarrier(core, columns, rows);
        const JtRef<RackCreationParameters> rack(new RackCreationParameters(
            rackCell(config, columns, rows), static_cast<std::uint32_t>(std::max(columns, 1)),
            static_cast<std::uint32_t>(std::max(rows, 1)), first, second, true));
        built = rack->createGraphic();
    } else {
        return;
    }
    // Emptied only once the kind is known, since an unknown kind returns above with the old
    // graphic in place. A build that yields nothing leaves the group empty.
    group->removeAllChildren();
    if (!built)
        return;
    // Shifts by half the length and depth but not the height: a 4 by 1 base moves by (-2, -0.5,
    // 0).
    translateNode(*built, {-config.dimensions.x / 2, -config.dimensions.y / 2, 0});
    group->appendChild(built);
}
