/*
 * Translates between the keywords of the object text and their numbers, using one table searched
 * from the top in both directions. Several texts may share a number, so reading accepts every
 * spelling while writing yields one. A separate step turns a keyword number into an attribute
 * kind.
 */
#include "Korvant3D/model/ObjectKeywords.h"

#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <iterator>

namespace {

struct ObjectKeywordRow {
    int number;
    const char* text;
};

// By number; the first text of a number is the one written.
constexpr ObjectKeywordRow objectKeywordRows[] = {
    {1, "Attribute_Int"},
    {2, "Attribute_Real"},
    {3, "Attribute_Bool"},
    {4, "Attribute_String"},
    {5, "Attribute_Vector"},
    {5, "AttrArray<double>"},
    {6, "AttrBoolArray"},
    {6, "AttrArray<boolean>"},
    {7, "AttrVectorArray"},
    {8, "AttrIndexedVector"},
    {9, "AttrIndexedVectors"},
    {10, "AttrCameraDataArray"},
    {10, "AttrArray<CameraData>"},
    {11, "AttrStringArray"},
    {12, "AttrIndexedExtrusionConfig"},
    {13, "Attribute_Void"},
    {14, "Attribute_Coordinate"},
    {15, "AttrVectorArrays"},
    {16, "Attribute_ObjectLink"},
    {17, "Attribute_BgColor"},
    {18, "Attribute_Material"},
    {19, "Attribute_LEDsConfig"},
    {19, "Attribute_GraphicsData"},
    {20, "Attribute_GridConfig"},
    {21, "Attribute_PointCloudConfig"},
    {22, "Attribute_PolycurveData"},
    {23, "Attribute_StoreConfig"},
    {24, "AttrIndexedAnimations"},
    {25, "AttrObjectNamePairIndexedAnimations"},
    {26, "Attribute_NetworkViewOptions"},
    {27, "Attribute_CaptionSettings"},
    {28, "Attribute_MUAnimationArea"},
    {29, "Attribute_Rotation"},
    {30, "Attribute_StateSettings"},
    {31, "Attribute_GraphicSettings"},
    {32, "Attribute_Name"},
    {33, "Origin"},
    {34, "GraphObject"},
    {35, "Object"},
    {36, "ObjectID"},
    {37, "SoftClass"},
    {38, "OptData"},
    {39, "OptIndex"},
    {40, "States"},
    {41, "EndOfModel"},
    {42, "AttrIndexedValues"},
    {42, "AttrObjectArray"},
    {42, "AttrArray<GraphObject*>"},
    {42, "Attribute_CameraData"},
    {42, "Attr<CameraData>"},
    {42, "AttrCameraData"},
    {42, "Attribute_ExtrusionConfig"},
    {42, "AttrIntArray"},
    {42, "AttrArray<int>"},
    {42, "Observer"},
    {42, "Derivates"},
    {42, "Index"},
};

// These are kinds, not keyword numbers: number 10 in the table is the camera list, whereas kind 10
// is the string list.
constexpr int stringListKindCode = 10;
constexpr int cameraListKindCode = 11;

} // namespace

int ObjectKeywords::numberOf(const char* text) {
    if (!text)
        return unknown;
    // Case is ignored, so "attrarray<double>" gives 5 just as "Attribute_Vector" does.
    const auto* row = std::find_if(std::begin(objectKeywordRows), std::end(objectKeywordRows),
                                   [text](const ObjectKeywordRow& entry) {
                                       return compareNamesNoCase(entry.text, text) == 0;
                                   });
    return row == std::end(objectKeywordRows) ? unknown : row->number;
}

// The order of rows with equal numbers matters here: 5 gives "Attribute_Vector" and 42 gives
// "AttrIndexedValues", so a spelling added above these would change what is written. A number
// outside the table, such as 43, gives null.
const char* ObjectKeywords::textOf(int number) {
    const auto* row =
        std::find_if(std::begin(objectKeywordRows), std::end(objectKeywordRows),
                     [number](const ObjectKeywordRow& entry) { return entry.number == number; });
    return row == std::end(objectKeywordRows) ? nullptr : row->text;
}

// Only 10 and 11 change places, so a second call restores the number; any other value comes back
// as it is, whether the table has it or not.
int ObjectKeywords::attributeKindOf(int number) {
    if (number == stringListKindCode)
        return cameraListKindCode;
    if (number == cameraListKindCode)
        return stringListKindCode;
    return number;
}
