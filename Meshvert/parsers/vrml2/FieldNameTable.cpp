/*
 * Resolves a field name, seen in the context of one node type, to its value type and a point-list
 * mark. The knowledge sits in one constant table whose rows join a node type number, a value token
 * and a string of names; a single lookup walks it from top to bottom and cuts the name strings
 * apart as it goes. Nothing is built at start-up and no state is kept between calls, so lookups
 * need no set-up and do not affect one another. Adding a field is a change of data alone, as long
 * as the row keeps to the format the lookup expects.
 */
#include "Meshvert/parsers/vrml2/FieldNameTable.h"

#include "Meshvert/parsers/vrml2/TextCompare.h"
#include "Meshvert/parsers/vrml2/VrmlTokens.h"

namespace meshvert {

namespace {

// One row a node type and value type: the field names, blank-separated; a trailing "*" marks a
// point or vector list.
struct FieldNameRow {
    // Compared for plain equality with the number the caller passes. Each row writes it as a
    // literal and names the node only in the trailing comment, so renumbering the node types
    // elsewhere does not reach this table by itself. The numbers run from 0 to 52 and then jump to
    // 76 for Script; a number in the gap has no rows and resolves to nothing.
    int nodeType;
    // Returned unchanged as the meaning's valueToken, for every name in the row. It has to be a
    // value token and not a kind code: a kind such as 54 is an int too and would compile, yet
    // callers would take it for a token. The same holds for swapping this member with nodeType in
    // an initializer, which the types do not catch.
    int valueToken;
    // Exactly one blank parts two names and none stands in front, because the lookup cuts at each
    // blank and a doubled or leading one would yield an empty name. The star must touch the end of
    // its name and is not part of it. Upper and lower case matter only to the human reader. The
    // views point at string literals, so they stay valid for the whole run of the program.
    std::string_view names;
};

// The same name can stand under several node types with different value types: "color" is a colour
// list for 7, a single colour for 14 and a node for 15. Within one node type a name belongs in one
// row only, since the first match wins and a later one could never be reached. Apart from that the
// order of rows does not change a result. Where a long list is split over two literals, the first
// must end in a blank, or the names on both sides of the split would run together into one.
constexpr FieldNameRow kRows[] = {
    {0, kSFVec3f, "bboxCenter bboxSize"},                                 // Anchor
    {0, kSFString, "description"},                                        // Anchor
    {0, kMFString, "parameter url"},                                      // Anchor
    {0, kMFNode, "addChildren children removeChildren"},                  // Anchor
    {1, kSFNode, "material texture texturetransform"},                    // Appearance
    {2, kSFBool, "isActive loop"},                                        // AudioClip
    {2, kSFFloat, "pitch"},                                               // AudioClip
    {2, kSFTime, "duration_changed startTime stopTime"},                  // AudioClip
    {2, kSFString, "description"},                                        // AudioClip
    {2, kMFString, "url"},                                                // AudioClip
    {3, kSFBool, "isBound set_bind"},                                     // Background
    {3, kSFFloat, "pitch"},                                               // Background
    {3, kMFFloat, "groundAngle skyAngle"},                                // Background
    {3, kMFColor, "groundColor skyColor"},                                // Background
    {3, kMFString, "backUrl bottomUrl frontUrl leftUrl rightUrl topUrl"}, // Background
    {4, kSFVec3f, "axisOfRotation bboxCenter bboxSize"},                  // Billboard
    {4, kMFNode, "addChildren children removeChildren"},                  // Billboard
    {5, kSFVec3f, "size"},                                                // Box
    {6, kSFBool, "collide"},                                              // Collision
    {6, kSFTime, "collideTime"},                                          // Collision
    {6, kSFVec3f, "bboxCenter bboxSize"},                                 // Collision
    {6, kSFNode, "proxy"},                                                // Collision
    {6, kMFNode, "addChildren children removeChildren"},                  // Collision
    {7, kMFColor, "color"},                                               // Color
    {8, kSFFloat, "set_fraction"},                                        // ColorInterpolator
    {8, kMFFloat, "key"},                                                 // ColorInterpolator
    {8, kSFColor, "value_changed"},                                       // ColorInterpolator
    {8, kMFColor, "keyValue"},                                            // ColorInterpolator
    {9, kSFBool, "bottom side"},                                          // Cone
    {9, kSFFloat, "bottomRadius height"},                                 // Cone
    {10, kMFVec3f, "point*"},                                             // Coordinate
    {11, kSFFloat, "set_fraction"},                                       // CoordinateInterpolator
    {11, kMFFloat, "key"},                                                // CoordinateInterpolator
    {11, kMFVec3f, "keyValue value_changed"},                             // CoordinateInterpolator
    {12, kSFBool, "bottom side top"},                                     // Cylinder
    {12, kSFFloat, "height radius"},                                      // Cylinder
    {13, kSFBool, "autoOffset enabled isActive"},                         // CylinderSensor
    {13, kSFFloat, "diskAngle maxAngle minAngle offset"},                 // CylinderSensor
    {13, kSFVec3f, "trackpoint_changed"},                                 // CylinderSensor
    {13, kSFRotation, "rotation_changed"},                                // CylinderSensor
    {14, kSFBool, "on"},                                                  // DirectionalLight
    {14, kSFFloat, "ambientIntensity intensity"},                         // DirectionalLight
    {14, kSFVec3f, "direction"},                                          // DirectionalLight
    {14, kSFColor, "color"},                                              // DirectionalLight
    {15, kSFBool, "ccw colorPerVertex normalPerVertex solid"},            // ElevationGrid
    {15, kSFInt32, "xDimension zDimension"},                              // ElevationGrid
    {15, kSFFloat, "creaseAngle xSpacing zSpacing"},                      // ElevationGrid
    {15, kMFFloat, "height set_height"},                                  // ElevationGrid
    {15, kMFVec2f, "point*"},                                             // ElevationGrid
    {15, kSFNode, "color normal texCoord"},                               // ElevationGrid
    {16, kSFBool, "beginCap ccw convex endCap solid"},                    // Extrusion
    {16, kSFFloat, "creaseAngle"},                                        // Extrusion
    {16, kMFVec2f, "crossSection scale set_crossSection set_scale"},      // Extrusion
    {16, kMFVec3f, "set_spine spine"},                                    // Extrusion
    {16, kMFRotation, "orientation set_orientation"},                     // Extrusion
    {17, kSFBool, "isBound set_bind"},                                    // Fog
    {17, kSFFloat, "visibilityRange"},                                    // Fog
    {17, kSFColor, "color"},                                              // Fog
    {17, kSFString, "fogType"},                                           // Fog
    {18, kSFBool, "horizontal leftToRight topToBottom"},                  // FontStyle
    {18, kSFFloat, "size spacing"},                                       // FontStyle
    {18, kSFString, "family language style"},                             // FontStyle
    {18, kMFString, "justify"},                                           // FontStyle
    {19, kSFVec3f, "bboxCenter bboxSize"},                                // Group
    {19, kMFNode, "addChildren children removeChildren"},                 // Group
    {20, kSFBool, "repeatS repeatT"},                                     // ImageTexture
    {20, kMFString, "url"},                                               // ImageTexture
    {21, kSFBool, "ccw colorPerVertex convex normalPerVertex solid"},     // IndexedFaceSet
    {21, kMFInt32,
     "colorIndex coordIndex normalIndex set_ColorIndex set_coordIndex set_NormalIndex "
     "set_TexCoordIndex texCoordIndex vector"},                            // IndexedFaceSet
    {21, kSFFloat, "creaseAngle"},                                         // IndexedFaceSet
    {21, kSFNode, "color coord normal texCoord"},                          // IndexedFaceSet
    {22, kSFBool, "colorPerVertex"},                                       // IndexedLineSet
    {22, kMFInt32, "colorIndex coordIndex set_ColorIndex set_coordIndex"}, // IndexedLineSet
    {22, kSFNode, "color coord"},                                          // IndexedLineSet
    {23, kSFVec3f, "bboxCenter bboxSize"},                                 // Inline
    {23, kMFString, "url"},                                                // Inline
    {24, kMFFloat, "range"},                                               // LOD
    {24, kSFVec3f, "center"},                                              // LOD
    {24, kMFNode, "level"},                                                // LOD
    {25, kSFFloat, "ambientIntensity shininess transparency"},             // Material
    {25, kSFColor, "diffuseColor emissiveColor specularColor"},            // Material
    {26, kSFBool, "isActive loop repeatS repeatT"},                        // MovieTexture
    {26, kSFFloat, "speed"},                                               // MovieTexture
    {26, kSFTime, "duration_changed startTime stopTime"},                  // MovieTexture
    {26, kMFString, "url"},                                                // MovieTexture
    {27, kSFBool, "headlight isBound set_bind"},                           // NavigationInfo
    {27, kSFFloat, "speed visibilityLimit"},                               // NavigationInfo
    {27, kMFFloat, "avatarSize"},                                          // NavigationInfo
    {27, kMFString, "type url"},                                           // NavigationInfo
    {28, kMFVec3f, "vector*"},                                             // Normal
    {29, kSFFloat, "set_fraction"},                                        // NormalInterpolator
    {29, kMFFloat, "key"},                                                 // NormalInterpolator
    {29, kMFVec3f, "keyValue value_changed"},                              // NormalInterpolator
    {30, kSFFloat, "set_fraction"},                                  // OrientationInterpolator
    {30, kMFFloat, "key"},                                           // OrientationInterpolator
    {30, kSFRotation, "value_changed"},                              // OrientationInterpolator
    {30, kMFRotation, "keyValue"},                                   // OrientationInterpolator
    {31, kSFBool, "repeatS repeatT"},                                // PixelTexture
    {31, kSFImage, "image"},                                         // PixelTexture
    {32, kSFBool, "autoOffset enabled isActive"},                    // PlaneSensor
    {32, kSFVec2f, "maxPosition minPosition"},                       // PlaneSensor
    {32, kSFVec3f, "offset trackpoint_changed translation_changed"}, // PlaneSensor
    {33, kSFBool, "on"},                                             // PointLight
    {33, kSFFloat, "ambientIntensity intensity radius"},             // PointLight
    {33, kSFVec3f, "attenuation location"},                          // PointLight
    {33, kSFColor, "color"},                                         // PointLight
    {34, kSFNode, "color coord"},                                    // PointSet
    {35, kSFFloat, "set_fraction"},                                  // PositionInterpolator
    {35, kMFFloat, "key"},                                           // PositionInterpolator
    {35, kSFVec3f, "value_changed"},                                 // PositionInterpolator
    {35, kMFVec3f, "keyValue"},                                      // PositionInterpolator
    {36, kSFBool, "enabled isActive"},                               // ProximitySensor
    {36, kSFTime, "enterTime exitTime"},                             // ProximitySensor
    {36, kSFVec3f, "center position_changed size"},                  // ProximitySensor
    {36, kSFRotation, "orientation_changed"},                        // ProximitySensor
    {37, kSFFloat, "set_fraction value_changed"},                    // ScalarInterpolator
    {37, kMFFloat, "key keyValue"},                                  // ScalarInterpolator
    {38, kSFNode, "appearance geometry"},                            // Shape
    {39, kSFBool, "spatialize"},                                     // Sound
    {39, kSFFloat, "intensity maxBack maxFront minBack minFront priority"},    // Sound
    {39, kSFVec3f, "direction location"},                                      // Sound
    {39, kSFNode, "source"},                                                   // Sound
    {40, kSFFloat, "radius"},                                                  // Sphere
    {41, kSFBool, "autoOffset enabled isActive"},                              // SphereSensor
    {41, kSFVec3f, "trackpoint_changed"},                                      // SphereSensor
    {41, kSFRotation, "offset rotation_changed"},                              // SphereSensor
    {42, kSFBool, "on"},                                                       // SpotLight
    {42, kSFFloat, "ambientIntensity beamWidth cutOffAngle intensity radius"}, // SpotLight
    {42, kSFVec3f, "attenuation direction location"},                          // SpotLight
    {42, kSFColor, "color"},                                                   // SpotLight
    {43, kSFInt32, "whichChoice"},                                             // Switch
    {43, kMFNode, "choice"},                                                   // Switch
    {44, kSFFloat, "maxExtent"},                                               // Text
    {44, kMFFloat, "length"},                                                  // Text
    {44, kMFString, "string"},                                                 // Text
    {44, kSFNode, "fontStyle"},                                                // Text
    {45, kMFVec2f, "point*"},                                                  // TextureCoordinate
    {46, kSFFloat, "rotation"},                                                // TextureTransform
    {46, kSFVec2f, "center scale translation"},                                // TextureTransform
    {47, kSFBool, "enabled isActive loop"},                                    // TimeSensor
    {47, kSFFloat, "fraction_changed rotation_changed"},                       // TimeSensor
    {47, kSFTime, "cycleInterval cycleTime startTime stopTime time"},          // TimeSensor
    {48, kSFBool, "enabled isActive isOver"},                                  // TouchSensor
    {48, kSFTime, "touchTime"},                                                // TouchSensor
    {48, kSFVec2f, "hitTexCoord_changed"},                                     // TouchSensor
    {48, kSFVec3f, "hitNormal_changed hitPoint_changed"},                      // TouchSensor
    {49, kSFInt32, "type"},                                                    // Transform
    {49, kSFVec3f, "bboxCenter bboxSize center scale translation"},            // Transform
    {49, kSFRotation, "rotation scaleOrientation"},                            // Transform
    {49, kSFString, "id"},                                                     // Transform
    {49, kMFNode, "addChildren children removeChildren"},                      // Transform
    {50, kSFBool, "isBound jump set_bind"},                                    // Viewpoint
    {50, kSFFloat, "fieldOfView"},                                             // Viewpoint
    {50, kSFTime, "bindTime"},                                                 // Viewpoint
    {50, kSFVec3f, "position"},                                                // Viewpoint
    {50, kSFRotation, "orientation"},                                          // Viewpoint
    {50, kSFString, "description"},                                            // Viewpoint
    {51, kSFBool, "enabled isActive"},                                         // VisibilitySensor
    {51, kSFTime, "enterTime exitTime"},                                       // VisibilitySensor
    {51, kSFVec3f, "center size"},                                             // VisibilitySensor
    {52, kSFString, "title"},                                                  // WorldInfo
    {52, kMFString, "info"},                                                   // WorldInfo
    {76, kSFVec3f, "eventIn eventOut"},                                        // Script
    {76, kMFString, "url"},                                                    // Script
};

} // namespace

// With nodeType 10 and fieldName "POINT", the rows of 0 to 9 are passed over, "point*" loses its
// star, the comparison succeeds and the result is kMFVec3f with pointList true. With nodeType 10
// and "color" the only row of that type has no such name and the result is empty, although other
// types do list it. Starred names exist for 10, 15, 28 and 45; the "vector" of 21 has no star and
// so gives pointList false.
std::optional<FieldNameMeaning> fieldNameMeaning(int nodeType, std::string_view fieldName) {
    // The walk does not stop once the rows of the wanted type have gone by, so those rows need not
    // be neighbours and a new one may be put anywhere. The price is that a miss visits the entire
    // table, while a hit returns at once.
    for (const FieldNameRow& row : kRows) {
        // The number is tested before any string work, which keeps the full walk cheap. It also
        // keeps equal names apart: "rotation" gives kSFFloat for 46 and kSFRotation for 49.
        if (row.nodeType != nodeType)
            continue;
        // This copies the view and not the characters. The loop below eats it up from the front,
        // while the row itself is constant and stays whole for the next call.
        std::string_view names = row.names;
        // Each pass takes one name off the front, so the remainder shrinks until it is empty. A
        // row with an empty name string would be passed over without a comparison.
        while (!names.empty()) {
            // For "center scale translation" the blank is found at 6, then at 5 in "scale
            // translation", and in "translation" not at all, which marks the last name.
            const std::size_t blank = names.find(' ');
            // This must come before names is moved on, as it reads the old remainder. When there
            // is no blank the count is npos and substr takes all that is left, so the last name
            // needs no case of its own.
            std::string_view name = names.substr(0, blank);
            // The test for npos is what ends the loop: npos + 1 wraps round to 0, and substr(0)
            // would hand back the same last name again and again. A blank at the very end does no
            // harm, because substr at the size of the text gives an empty view.
            names = blank == std::string_view::npos ? std::string_view() : names.substr(blank + 1);
            // Noted before the star is cut off, as nothing else in the row tells a point or vector
            // list from another list of the same value type. The kMFVec3f "keyValue" of 11 and
            // "point*" of 10 differ in this mark alone.
            const bool pointList = name.ends_with('*');
            // Without this cut the comparison would set "point*" against the plain "point" of a
            // file and the lists would not be found.
            if (pointList)
                name.remove_suffix(1);
            // Names are compared whole, one at a time. A plain search in the row's string would
            // let "scale" match inside "set_scale", or "key" inside "keyValue".
            if (equalsIgnoringCase(name, fieldName))
                return FieldNameMeaning{row.valueToken, pointList};
        }
    }
    // Reached both for a node type without rows and for a name that the type's rows do not list;
    // the caller cannot tell the two apart. An empty optional is used so that no token value has
    // to be set aside to mean "unknown".
    return std::nullopt;
}

} // namespace meshvert
