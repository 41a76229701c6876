/*
 * Keeps one AnimationData per definition and serves as the source through which those objects look
 * up their points by name. An update rebuilds the list in definition order, reusing paths by name,
 * and lookups by index or name then read that list.
 */
#include "Korvant3D/animation/PreparedAnimations.h"

#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>

const PolylinePoints* PreparedAnimations::findAnimation(const std::string& name) const {
    const NamedPointList* definition = definitions_.getAnimation(name.c_str());
    return definition ? &definition->points : nullptr;
}

void PreparedAnimations::update() {
    const std::vector<NamedPointList>& definitions = definitions_.value();
    if (definitions.size() == paths_.size())
        return;
    std::vector<std::unique_ptr<AnimationData>> updated;
    updated.reserve(definitions.size());
    for (const NamedPointList& definition : definitions) {
        // A path already moved out leaves a null pointer, hence the check; a second definition of
        // the same name gets a new object.
        auto kept = std::find_if(paths_.begin(), paths_.end(), [&](const auto& path) {
            return path && compareNamesNoCase(path->name().c_str(), definition.name.c_str()) == 0;
        });
        if (kept != paths_.end()) {
            (*kept)->invalidate();
            updated.push_back(std::move(*kept));
        } else {
            updated.push_back(std::make_unique<AnimationData>(definition.name, this));
        }
    }
    // Paths not taken over are destroyed here, so pointers to them from earlier lookups end.
    paths_ = std::move(updated);
}

AnimationData* PreparedAnimations::at(int index) const {
    return index >= 0 && index < count() ? paths_[std::size_t(index)].get() : nullptr;
}

AnimationData* PreparedAnimations::find(const char* name) const {
    if (!name)
        return nullptr;
    for (const auto& path : paths_)
        if (compareNamesNoCase(path->name().c_str(), name) == 0)
            return path.get();
    return nullptr;
}
