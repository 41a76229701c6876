// Builds the sample model and saves it under the path given on the command line; an exit
// strategy's saved name after the path sets the station's strategy, and numbers after it are
// the strategy's list.
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/CoreRegistration.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "samples/SampleModel.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <model file> [<exit strategy> [<number>...]]\n", argv[0]);
        return 2;
    }
    std::vector<double> values;
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        values.push_back(std::strtod(argv[i], &end));
        if (end == argv[i] || *end) {
            std::fprintf(stderr, "%s is no number\n", argv[i]);
            return 2;
        }
    }
    CommandLineOptions::setNoMessageBox(true);
    CoreRegistration::start();
    Palete::createModelPalette();
    if (!SampleModel::build(argc > 2 ? argv[2] : nullptr, values)) {
        std::fprintf(stderr, "no exit strategy is named %s\n", argv[2]);
        return 2;
    }
    if (!SampleModel::save(argv[1])) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
