// Makes the attribute of a kind code for an object's table: keyed by the declaring class's
// number and the index, made from the source attribute in the mode, owning by default without a
// source, attached.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>
#include <memory>

class Attribute;
class GraphObject;

enum AttributeKind : int {
    kindInt = 1,
    kindReal = 2,
    kindBool = 3,
    kindString = 4,
    kindVector = 5,
    kindBoolArray = 6,
    kindVectorArray = 7,
    kindIndexedVector = 8,
    kindIndexedVectors = 9,
    kindStringArray = 10,
    kindCameraDataArray = 11,
    kindIndexedExtrusionConfig = 12,
    kindVoid = 13,
    kindCoordinate = 14,
    kindVectorArrays = 15,
    kindObjectLink = 16,
    kindBackgroundColor = 17,
    kindMaterial = 18,
    kindGraphicsData = 19,
    kindGridConfiguration = 20,
    kindPointCloudConfiguration = 21,
    kindPolycurveData = 22,
    kindStoreConfiguration = 23,
    kindIndexedAnimations = 24,
    kindObjectNamePairIndexedAnimations = 25,
    kindNetworkViewOptions = 26,
    kindCaptionSettings = 27,
    kindMUAnimationArea = 28,
    kindRotation = 29,
    kindStateSettings = 30,
    kindGraphicSettings = 31,
};

// Null for a kind the engine does not hold yet: its slot stays empty.
KORVANT_3D_API std::unique_ptr<Attribute> createAttributeOfKind(int kind, std::int32_t classNumber,
                                                                int index, GraphObject* owner,
                                                                const Attribute* source, int mode);
