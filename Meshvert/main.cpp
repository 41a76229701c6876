// Meshvert: VRML 1.0, Inventor and VRML 2.0 scene files into JT files, started by the 3D engine
// with "-z JT.config -o <output> <input>".
#include "Meshvert/frontend/ConverterEntry.h"

int main(int argc, char** argv) {
    return meshvert::runConverter(argc, argv);
}
