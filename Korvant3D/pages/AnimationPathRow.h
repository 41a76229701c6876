// A path as the animation pages hold it while they edit an object's paths: the page's working
// copy of one named path of one of the owner's animation lists, with what the page shows of it.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/PolylineGeometry.h"

#include <cstdint>
#include <string>

class AttrIndexedAnimations;
class GraphObject;

struct KORVANT_3D_API AnimationPathRow {
    // Told by the length of the first point row.
    enum Type : std::int32_t { lines = 0, polycurve = 1, spline = 2 };
    // Which animation list of the owner the path belongs to.
    enum Kind : std::uint8_t { muPaths = 0, selfPaths = 1, cameraPaths = 2 };

    std::string name;
    Type type = lines;
    Kind kind = muPaths;
    // The owner makes the path itself: its name cannot be edited.
    bool generated = false;
    // Shown in the 3D views.
    bool shown = false;
    PolylinePoints values;
    GraphObject* owner = nullptr;

    // Splines have rows of 4 values, polycurves of 5; no rows or any other length is lines.
    static Type typeOf(const PolylinePoints& points);
    // "Lines", "Polycurve" or "Spline"; "Generated" for a path the owner makes.
    std::u16string typeText() const;
    // The owner's list of the kind: the MU paths of any object, the self-animation paths of a
    // stationary object, the camera paths of a frame; null where the owner has none.
    static AttrIndexedAnimations* pathListOf(const GraphObject& owner, Kind kind);
    // The camera paths of a frame; null for anything else.
    static AttrIndexedAnimations* cameraPathsOf(const GraphObject* owner) {
        return owner ? pathListOf(*owner, cameraPaths) : nullptr;
    }
    // The row's values again from the path of its name in its owner's list (letter case
    // aside), none when the list has no such path.
    void reloadValues();
};
