// The small model the model-file tests save and open again: the root folder with a folder
// "Models", saved under a path of the test's own and closed, as a user would leave it.
#pragma once

#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/PredestSettings.h"

#include <filesystem>

namespace SampleModelFile {

// The open model goes, and with it its path and its prohibition of computer access.
inline void closeModel() {
    Palete::clearModel();
    Palete::setModelState(Palete::modelEmpty);
    ModelState::clearPath();
    PredestSettings::setProhibitAccess(false);
}

// Saves the sample under the path, then closes it; false when it could not be saved.
inline bool save(const std::filesystem::path& path, bool permitAccess) {
    PredestSettings settings = PredestSettings::inEffect();
    settings.prohibitAccess = !permitAccess;
    PredestSettings::applyModelSettings(settings);
    Palete::modelPalette()->rootFolder()->appendChild(new NwObjFolder("Models", false));
    Palete::setModelState(Palete::modelLoaded);
    ModelState::setPath(path, true);
    const bool saved = ModelSave::saveModelAs(ModelSave::Target::plain);
    closeModel();
    return saved;
}

} // namespace SampleModelFile
