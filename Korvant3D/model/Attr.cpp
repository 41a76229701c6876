/*
 * Defines the run-time class objects for ten kinds of settings attribute and passes each to a
 * MetaClassInitializer while static objects are constructed. Each class object refers to
 * Attribute's as its base and carries its storage keyword and the size of its attribute type. The
 * one function here reads a poly-curve record; Attr<PolycurveData>::readValue calls it after
 * enterRecordText.
 */
#include "Korvant3D/model/Attr.h"

#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/startup/ObjFileReader.h"

#include <string_view>

// The class names are the keywords the attributes are stored under.
template <>
XQHRuntimeClass Attr<BackgroundColor>::myClass{&Attribute::myClass, 0, 0, "Attribute_BgColor",
                                               sizeof(Attr<BackgroundColor>)};
template <>
XQHRuntimeClass Attr<Material>::myClass{&Attribute::myClass, 0, 0, "Attribute_Material",
                                        sizeof(Attr<Material>)};
template <>
XQHRuntimeClass Attr<PolycurveData>::myClass{&Attribute::myClass, 0, 0, "Attribute_PolycurveData",
                                             sizeof(Attr<PolycurveData>)};
template <>
XQHRuntimeClass Attr<CaptionSettings>::myClass{
    &Attribute::myClass, 0, 0, "Attribute_CaptionSettings", sizeof(Attr<CaptionSettings>)};
template <>
XQHRuntimeClass Attr<MUAnimationArea>::myClass{
    &Attribute::myClass, 0, 0, "Attribute_MUAnimationArea", sizeof(Attr<MUAnimationArea>)};
template <>
XQHRuntimeClass Attr<StateSettings>::myClass{&Attribute::myClass, 0, 0, "Attribute_StateSettings",
                                             sizeof(Attr<StateSettings>)};
template <>
XQHRuntimeClass Attr<GraphicsData>::myClass{&Attribute::myClass, 0, 0, "Attribute_GraphicsData",
                                            sizeof(Attr<GraphicsData>)};
// The keyword need not follow the type's name: GridConfigurationData is stored under
// Attribute_GridConfig. Renaming a record type must leave the string as it is, or texts already
// stored no longer match.
template <>
XQHRuntimeClass Attr<GridConfigurationData>::myClass{
    &Attribute::myClass, 0, 0, "Attribute_GridConfig", sizeof(Attr<GridConfigurationData>)};
template <>
XQHRuntimeClass Attr<PointCloudConfigurationData>::myClass{
    &Attribute::myClass, 0, 0, "Attribute_PointCloudConfig",
    sizeof(Attr<PointCloudConfigurationData>)};
template <>
XQHRuntimeClass Attr<StoreConfigurationData>::myClass{
    &Attribute::myClass, 0, 0, "Attribute_StoreConfig", sizeof(Attr<StoreConfigurationData>)};

namespace {

// Static objects of one source file are constructed in the order of their definition, so the class
// objects above come first. A further record type needs its specialisation declared in the header,
// defined above and listed here.
const MetaClassInitializer backgroundColorRecord(&Attr<BackgroundColor>::myClass);
const MetaClassInitializer materialRecord(&Attr<Material>::myClass);
const MetaClassInitializer polycurveRecord(&Attr<PolycurveData>::myClass);
const MetaClassInitializer captionSettingsRecord(&Attr<CaptionSettings>::myClass);
const MetaClassInitializer muAnimationAreaRecord(&Attr<MUAnimationArea>::myClass);
const MetaClassInitializer stateSettingsRecord(&Attr<StateSettings>::myClass);
const MetaClassInitializer graphicsDataRecord(&Attr<GraphicsData>::myClass);
const MetaClassInitializer gridRecord(&Attr<GridConfigurationData>::myClass);
const MetaClassInitializer pointCloudRecord(&Attr<PointCloudConfigurationData>::myClass);
const MetaClassInitializer storeRecord(&Attr<StoreConfigurationData>::myClass);

} // namespace

// Being no template, this overload is preferred to the general readRecord. The keyword is peeked,
// not consumed, so it is still there for curve.readFrom; after a different keyword the curve stays
// untouched.
bool readRecord(ObjFileReader& reader, PolycurveData& curve) {
    if (std::string_view(reader.peekKeyword()) != "PolycurveData")
        return false;
    return curve.readFrom(reader);
}
