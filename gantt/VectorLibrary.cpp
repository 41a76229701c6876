#include "gantt/VectorLibrary.h"

#include "gantt/Drawing.h"

#include <QtGlobal>

namespace gantt {

VectorLibrary::VectorLibrary(std::string applicationName, std::string libraryText)
    : applicationName_(std::move(applicationName)), libraryText_(std::move(libraryText)) {}

VectorLibrary::~VectorLibrary() = default;

std::string VectorLibrary::versionText() {
    return "Gantt drawing layer 1.0 (Qt " QT_VERSION_STR ")";
}

void VectorLibrary::setOption(int option, int value) {
    options_[option] = value;
}

int VectorLibrary::option(int option) const {
    const auto found = options_.find(option);
    return found == options_.end() ? 0 : found->second;
}

int VectorLibrary::reportError(int number, std::string_view text) const {
    if (option(errorReporting) == 0 || !reporter_)
        return number;
    return reporter_(number, text);
}

Drawing* VectorLibrary::createDrawing() {
    drawings_.push_back(std::make_unique<Drawing>());
    return drawings_.back().get();
}

void VectorLibrary::deleteDrawing(Drawing* drawing) {
    drawings_.remove_if(
        [&](const std::unique_ptr<Drawing>& held) { return held.get() == drawing; });
}

} // namespace gantt
