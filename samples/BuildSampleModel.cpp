// Builds the sample model and saves it under the path given on the command line; an exit
// strategy's saved name after the path sets the station's strategy, and numbers after it are
// the strategy's list. "-realtime <factor>" before the path lets the event controller run in
// real time, that many simulated seconds a second, so that a run can be watched (and
// photographed) while it goes on. "-transporter" before the path adds a transporter class and
// a track to place one on.
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "samples/SampleModel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// The number the whole text gives; false for a text that is no number.
bool readNumber(const char* text, double& number) {
    char* end = nullptr;
    number = std::strtod(text, &end);
    if (end == text || *end) {
        std::fprintf(stderr, "%s is no number\n", text);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    int first = 1;
    double realtimeScale = 0;
    if (argc > 2 && std::strcmp(argv[1], "-realtime") == 0) {
        if (!readNumber(argv[2], realtimeScale))
            return 2;
        if (!(realtimeScale > 0)) {
            std::fprintf(stderr, "the real-time factor must be above 0\n");
            return 2;
        }
        first = 3;
    }
    bool transporter = false;
    if (argc > first && std::strcmp(argv[first], "-transporter") == 0) {
        transporter = true;
        ++first;
    }
    if (argc <= first) {
        std::fprintf(stderr,
                     "usage: %s [-realtime <factor>] [-transporter] <model file> [<exit strategy> "
                     "[<number>...]]\n",
                     argv[0]);
        return 2;
    }
    std::vector<double> values;
    for (int i = first + 2; i < argc; ++i) {
        double number = 0;
        if (!readNumber(argv[i], number))
            return 2;
        values.push_back(number);
    }
    const char* exitStrategy = argc > first + 1 ? argv[first + 1] : nullptr;
    CommandLineOptions::setNoMessageBox(true);
    CoreRegistration::start();
    Palete::createModelPalette();
    if (!SampleModel::build(exitStrategy, values)) {
        std::fprintf(stderr, "no exit strategy is named %s\n", exitStrategy);
        return 2;
    }
    if (transporter)
        SampleModel::addTransporterTrack();
    if (realtimeScale > 0 && !SampleModel::runInRealTime(realtimeScale)) {
        std::fprintf(stderr, "the sample has no event controller to run in real time\n");
        return 1;
    }
    if (!SampleModel::save(argv[first])) {
        std::fprintf(stderr, "cannot write %s\n", argv[first]);
        return 1;
    }
    return 0;
}
