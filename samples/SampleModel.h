// The sample model as a user would build it in the editor, in the current model: the frame
// "Frame" in the folder "Models" of the root folder "Basis", with an event controller that ends
// after one day, a source that makes a part every minute, a station that works on each for 50
// seconds and a drain (which keeps type statistics), joined in that order, and the method
// "endsim", which the controller calls at the end: it prints the drain's statistics and ends
// the program. The station's exit strategy may be named by its saved name, with its list: the
// successor numbers of a sequence, the percentages of a ratio or a random strategy.
// The transporter variant adds the class "Transporter" to the root folder and the track "Track"
// below the station, for a transporter to be placed on.
#pragma once

#include <filesystem>
#include <vector>

class SampleModel {
public:
    // Into the model palette that the core's start-up made; false for a name that is no exit
    // strategy's (a null name keeps the station's own).
    static bool build(const char* exitStrategy = nullptr, const std::vector<double>& values = {});
    static void addTransporterTrack();
    // The built model's event controller runs in real time, that many simulated seconds a
    // second; false when the model has no such controller.
    static bool runInRealTime(double scale);
    // The model as a model file; false when it cannot be written.
    static bool save(const std::filesystem::path& file);
};
