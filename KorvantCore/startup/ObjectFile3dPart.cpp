/*
 * Carries the 3D half of one file load through the engine: read opens it, link, renamed, placed
 * and adoptUnclashed work on what was loaded, and finish or abandon closes it. The kept engine
 * pointer marks a load as open, and the steps in between test it first. Both closing methods take
 * the pointer out before they report the end, so the engine hears of it once per load.
 */
#include "KorvantCore/startup/ObjectFile3dPart.h"

#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/View3DStarter.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/NwObj.h"

#include <utility>

namespace {

// Files of this version and later hold 3D data that needs no post-processing.
constexpr std::int64_t firstCurrentVersion = 17001000;

} // namespace

ObjectFile3dPart::~ObjectFile3dPart() {
    abandon();
}

void ObjectFile3dPart::abandon() {
    if (Vantrix3dAPI* engine = std::exchange(engine_, nullptr))
        engine->loadObjectFinished(false);
}

void ObjectFile3dPart::read(const std::filesystem::path& path, std::int64_t fileVersion,
                            bool quiet) {
    Vantrix3dAPI* engine = Vantrix3dAPI::startedForModel();
    // A second read while a load is open is turned away, so the first keeps its engine and
    // version.
    if (!engine || engine_)
        return;
    if (quiet)
        engine->blockProgressBar(true);
    const bool read = engine->loadObject(path.u16string().c_str());
    if (quiet)
        engine->blockProgressBar(false);
    if (read) {
        // Only a successful read opens the load; after a failed one the later steps find no
        // engine, and loadObjectFinished is not called.
        engine_ = engine;
        fileVersion_ = fileVersion;
    }
}

void ObjectFile3dPart::link(const std::vector<NwObj*>& read) {
    if (!engine_)
        return;
    engine_->link2D3DObjectsInMergeFolder(read);
    for (NwObj* object : read)
        View3DStarter::check3DConsistency(object, false);
}

void ObjectFile3dPart::renamed(const std::string& loadedPath, const char* name) {
    if (engine_ && name)
        engine_->renameLoadedObject(loadedPath.c_str(), name);
}

void ObjectFile3dPart::placed(const std::string& loadedPath, NwObj& placed, bool replacing) {
    if (!engine_)
        return;
    const std::string target = placed.getPath().value_or("");
    engine_->mergeObject(loadedPath.c_str(), target.c_str(), replacing, replacing);
}

void ObjectFile3dPart::adoptUnclashed() {
    if (engine_)
        engine_->adoptObjectsWithoutNameConflicts();
}

// The model update at the end runs even when no 3D load was open.
void ObjectFile3dPart::finish(const std::vector<NwObj*>& loaded, bool quiet) {
    if (Vantrix3dAPI* engine = std::exchange(engine_, nullptr)) {
        engine->loadObjectFinished(true);
        // 17000999 is still post-processed, 17001000 no longer.
        if (fileVersion_ < firstCurrentVersion)
            for (NwObj* top : loaded)
                top->visitWith([engine](NwObj* object) {
                    if (GraphObject* shown = GraphObjectRecord::find(object))
                        engine->doObjectLoadPostProcessing(shown);
                    return true;
                });
    }
    // What lost its 3D object with the merge folder, or came without one, is made afresh.
    View3DStarter::updateModel(false, quiet);
}
