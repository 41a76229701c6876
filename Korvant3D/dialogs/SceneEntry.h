// One scene a 3D window showed or a camera mark: its display name and the camera setting with
// the scene's path.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/CameraData.h"

#include <QString>

#include <string>
#include <vector>

struct KORVANT_3D_API SceneEntry {
    std::string name;
    CameraData camera;
};

// The proposal, or the proposal followed by "(k)": k starts at the number of entries named so
// (or so before their last "(") and grows until no entry bears the name.
KORVANT_3D_API std::string uniqueEntryName(const std::vector<SceneEntry>& entries,
                                           const std::string& proposal);
// A menu text of at most `limit` characters: the first `lead` characters, cut after a '.' found
// at positions 2 to `lastDot`, then " … ", then the end of the text from a '.' inside it.
KORVANT_3D_API QString shortenedMenuText(const QString& text, int limit, int lead, int lastDot);
