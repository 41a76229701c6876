/*
 * Makes an attribute from a kind number. createAttributeOfKind packs class number and index into
 * the key, looks the kind up in a constant table, calls the maker stored there and then sets the
 * state flags. The caller owns the result, and a kind that is not in the table gives null.
 */
#include "Korvant3D/model/AttributeFactory.h"

#include "Korvant3D/model/Attr.h"
#include "Korvant3D/model/AttrBoolArray.h"
#include "Korvant3D/model/AttrCameraDataArray.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/AttrIndexedExtrusionConfig.h"
#include "Korvant3D/model/AttrIndexedVector.h"
#include "Korvant3D/model/AttrIndexedVectors.h"
#include "Korvant3D/model/AttrObjectNamePairIndexedAnimations.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/AttrVectorArray.h"
#include "Korvant3D/model/AttrVectorArrays.h"
#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_GraphicSettings.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_NetworkViewOptions.h"
#include "Korvant3D/model/Attribute_ObjectLink.h"
#include "Korvant3D/model/Attribute_Real.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/Attribute_String.h"
#include "Korvant3D/model/Attribute_Vector.h"
#include "Korvant3D/model/Attribute_Void.h"

#include <algorithm>
#include <iterator>

namespace {

using Make = std::unique_ptr<Attribute> (*)(GraphObject*, std::uint32_t, const Attribute*, int);

// Gives the constructors of all kinds one common signature, so that plain function pointers can
// stand in the table. Kind must be constructible from these four arguments, as AttrStringArray is
// through the constructors it inherits from ValueAttribute.
template <class Kind>
std::unique_ptr<Attribute> make(GraphObject* owner, std::uint32_t key, const Attribute* source,
                                int mode) {
    return std::make_unique<Kind>(owner, key, source, mode);
}

struct KindEntry {
    int kind;
    Make make;
};

// A new kind needs an entry here, or createAttributeOfKind returns null for it. The search takes
// the first match, so a number entered twice would never reach its second maker.
constexpr KindEntry kinds[] = {
    {kindInt, make<Attribute_Int>},
    {kindReal, make<Attribute_Real>},
    {kindBool, make<Attribute_Bool>},
    {kindString, make<Attribute_String>},
    {kindVector, make<Attribute_Vector>},
    {kindBoolArray, make<AttrBoolArray>},
    {kindVectorArray, make<AttrVectorArray>},
    {kindIndexedVector, make<AttrIndexedVector>},
    {kindIndexedVectors, make<AttrIndexedVectors>},
    {kindStringArray, make<AttrStringArray>},
    {kindCameraDataArray, make<AttrCameraDataArray>},
    {kindIndexedExtrusionConfig, make<AttrIndexedExtrusionConfig>},
    {kindVoid, make<Attribute_Void>},
    {kindCoordinate, make<Attribute_Coordinate>},
    {kindVectorArrays, make<AttrVectorArrays>},
    {kindObjectLink, make<Attribute_ObjectLink>},
    {kindBackgroundColor, make<Attr<BackgroundColor>>},
    {kindMaterial, make<Attr<Material>>},
    {kindGraphicsData, make<Attr<GraphicsData>>},
    {kindGridConfiguration, make<Attr<GridConfigurationData>>},
    {kindPointCloudConfiguration, make<Attr<PointCloudConfigurationData>>},
    {kindPolycurveData, make<Attr<PolycurveData>>},
    {kindStoreConfiguration, make<Attr<StoreConfigurationData>>},
    {kindIndexedAnimations, make<AttrIndexedAnimations>},
    {kindObjectNamePairIndexedAnimations, make<AttrObjectNamePairIndexedAnimations>},
    {kindNetworkViewOptions, make<Attribute_NetworkViewOptions>},
    {kindCaptionSettings, make<Attr<CaptionSettings>>},
    {kindMUAnimationArea, make<Attr<MUAnimationArea>>},
    {kindRotation, make<Attribute_Rotation>},
    {kindStateSettings, make<Attr<StateSettings>>},
    {kindGraphicSettings, make<Attribute_GraphicSettings>},
};

} // namespace

std::unique_ptr<Attribute> createAttributeOfKind(int kind, std::int32_t classNumber, int index,
                                                 GraphObject* owner, const Attribute* source,
                                                 int mode) {
    // Class number in the upper 16 bits, index in the lower: class 3 with index 5 gives
    // 0x00030005, and Attribute::index() gets the 5 back. The mask keeps a negative or large index
    // out of the class half; higher bits of the class number are shifted out.
    const auto key =
        static_cast<std::uint32_t>(classNumber) << 16 | static_cast<std::uint32_t>(index & 0xFFFF);
    const auto* entry = std::find_if(std::begin(kinds), std::end(kinds),
                                     [kind](const KindEntry& e) { return e.kind == kind; });
    if (entry == std::end(kinds))
        return nullptr;
    std::unique_ptr<Attribute> attribute = entry->make(owner, key, source, mode);
    // Without a source the value is only a default, and the flag lets propagateToHeirs relink the
    // attribute once an origin has one to share.
    if (!source)
        attribute->setFlag(Attribute::ownedByDefault, true);
    // Set last: the notify functions return at once without this flag, so they tell the owner
    // nothing while the attribute is being made.
    attribute->setFlag(Attribute::attached, true);
    return attribute;
}
