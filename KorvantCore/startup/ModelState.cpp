/*
 * Holds the state of the one model in file-local variables, so every caller in the process sees
 * the same values. Path, load version and counters change through functions. Properties, both
 * passwords and the exceptions text go out as mutable references, so a caller edits the stored
 * object itself.
 */
#include "KorvantCore/startup/ModelState.h"

namespace {

std::filesystem::path modelPath;
bool modelHasPath = false;
std::int64_t modelLoadVersion = ModelState::currentFileVersion;
int busyCount = 0;
std::uint16_t saves = 0;
ModelState::DocumentProperties properties;
AES_Password modelPassword;
AES_Password lastPassword;
std::string exceptions;

} // namespace

const std::filesystem::path& ModelState::path() {
    return modelPath;
}

bool ModelState::hasPath() {
    return modelHasPath;
}

void ModelState::setPath(const std::filesystem::path& path, bool hasFile) {
    modelPath = path;
    modelHasPath = hasFile;
}

void ModelState::clearPath() {
    modelPath.clear();
    modelHasPath = false;
}

std::int64_t ModelState::loadVersion() {
    return modelLoadVersion;
}

void ModelState::setLoadVersion(std::int64_t version) {
    modelLoadVersion = version;
}

bool ModelState::busy() {
    return busyCount > 0;
}

ModelState::BusyScope::BusyScope() {
    // A count instead of a flag lets scopes nest: ending an inner one leaves the outer one busy.
    ++busyCount;
}

ModelState::BusyScope::~BusyScope() {
    --busyCount;
}

std::uint16_t ModelState::saveCounter() {
    return saves;
}

void ModelState::countSave() {
    // After 65535 the increment wraps to 0 and becomes 1, so 0 occurs only before the first
    // counted save.
    if (++saves == 0)
        saves = 1;
}

ModelState::DocumentProperties& ModelState::documentProperties() {
    return properties;
}

AES_Password& ModelState::password() {
    return modelPassword;
}

AES_Password& ModelState::lastModelPassword() {
    return lastPassword;
}

std::string& ModelState::exceptionsText() {
    return exceptions;
}
