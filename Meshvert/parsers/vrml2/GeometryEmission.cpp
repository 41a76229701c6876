/*
 * Names and creates parts, picks the colours of unlit and textured geometry and opens tagged
 * message streams. Unnamed parts draw their numbers from one table of counters, keyed by base name
 * and shared by all callers in the process: partNameOf advances a counter, while nextPartNumber
 * just reads it.
 */
#include "Meshvert/parsers/vrml2/GeometryEmission.h"

#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkInfo.h"

#include <algorithm>
#include <map>
#include <ostream>

namespace meshvert {

namespace {

constexpr int kMetres = 5;

std::map<std::string, long, std::less<>>& partCounters() {
    // Built on the first call. The transparent comparison lets a string_view be looked up without
    // making a string first.
    static std::map<std::string, long, std::less<>> counters;
    return counters;
}

} // namespace

int unitCodeOf(int targetUnits) {
    return targetUnits == 0 ? kMetres : targetUnits;
}

std::string partNameOf(std::string_view given, std::string_view base) {
    if (!given.empty())
        return std::string(given);
    auto& counters = partCounters();
    auto found = counters.find(base);
    if (found == counters.end())
        found = counters.emplace(std::string(base), 0).first;
    // The old value goes into the name: for base "Box" the first result is "Box0" and the counter
    // is left at 1, which nextPartNumber then reports.
    return std::string(base) + std::to_string(found->second++);
}

long nextPartNumber(std::string_view base) {
    const auto& counters = partCounters();
    const auto found = counters.find(base);
    return found == counters.end() ? 0 : found->second;
}

std::ostream& postBuildError(std::string_view tag) {
    return MshkInfo::post(MshkInfo::BUILD_ERROR) << tag;
}

std::ostream& postTrace(std::string_view tag) {
    return MshkInfo::post(MshkInfo::TRACE) << tag;
}

void unlitColorOf(const MshkMaterial* material, float* rgb) {
    rgb[0] = rgb[1] = rgb[2] = 0.8f;
    if (!material)
        return;
    const float* emission = material->getEmission();
    const float* diffuse = material->getDiffuse();
    // One non-zero component is enough to choose the emission. With emission 0 0 0 and diffuse 0.5
    // 0 0 1 the result is 0.5 0 0.
    if (emission[0] != 0 || emission[1] != 0 || emission[2] != 0)
        std::copy_n(emission, 3, rgb);
    else if (std::any_of(diffuse, diffuse + 4, [](float value) { return value != 0; }))
        std::copy_n(diffuse, 3, rgb);
    else
        rgb[0] = rgb[1] = rgb[2] = 0;
}

MshkHold<MshkMaterial> whiteDiffuseMaterial(MshkMaterial* material) {
    static constexpr float kWhite[4] = {1, 1, 1, 1};
    // A given material is changed in place, so its other users see the white too. The extra
    // reference keeps the holder from giving up the caller's.
    auto held = material ? MshkHold<MshkMaterial>::shared(material)
                         : MshkHold<MshkMaterial>(MshkEntityFactory::createMaterial());
    if (held)
        held->setDiffuse(kWhite);
    return held;
}

MshkHold<MshkPart> createUnitPart(const std::string& name, int targetUnits) {
    MshkHold<MshkPart> part(MshkEntityFactory::createPart(name.c_str(), 0, -1));
    if (part)
        part->setUnits(unitCodeOf(targetUnits));
    return part;
}

} // namespace meshvert
