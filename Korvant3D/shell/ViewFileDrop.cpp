/*
 * Imports the geometry of a file dropped on a view into the object the view shows. The checks come
 * before any change: a shown object and an accepted path first, then whether that object takes new
 * graphics, and only then the import. Once the import succeeds, a movable unit may take over the
 * graphic's size and the view is redrawn in full.
 */
#include "Korvant3D/shell/ViewFileDrop.h"

#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MUSizeOffer.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/shell/GraphicImporter.h"
#include "Korvant3D/shell/View3DTerms.h"
#include "KorvantCore/util/MessageBox.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace {

bool isObjectFile(const std::string& path) {
    // Only the last extension counts, in lower case: "Part.S3D" gives ".s3d" and matches,
    // "part.s3d.wrl" gives ".wrl" and does not.
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".s3d";
}

void report(std::uint32_t number) {
    showMessage(EngineStrings::text(number).c_str(), buttonsOk, iconError);
}

// A unit's new graphic may give the unit its size, when the user wants it.
void offerSizeToUnit(GraphObject& object) {
    // Starts as false, so the size is adopted only if the offer sets it.
    bool yes = false;
    if (!object.isKindOf(MovableObject::myClass) || !object.coreObject())
        return;
    MUSizeOffer::offerGraphicSizeAsMUSize(object, object.coreObject(), yes);
    if (yes)
        MUSizeOffer::showRefusal(MUSizeOffer::adoptGraphicSizeAsMUSize(object));
}

} // namespace

bool ViewFileDrop::acceptsFile(const std::string& path) {
    return !path.empty() && !isObjectFile(path);
}

bool ViewFileDrop::dropFile(OptView& view, const std::string& path) {
    GraphObject* shown = view.object();
    if (!shown || !acceptsFile(path))
        return false;
    if (!View3DTerms::acceptsNewGraphics(shown)) {
        // Generated graphics are made anew from the object's settings: a file's geometry would
        // not stay in them.
        const KvObject* node = shown->sceneNode();
        // The message needs a default group and no user group; otherwise the drop is refused
        // silently.
        if (node && getDefaultGraphicGroup(*node) && !findFirstUserGraphicGroup(*node))
            report(onlyGeneratedGroupText);
        return false;
    }
    if (GraphicImporter::importWithProgress(path, *shown, {}, false, false, nullptr) < 0) {
        report(importFailedText);
        return false;
    }
    offerSizeToUnit(*shown);
    view.requestFullRedraw();
    return true;
}
