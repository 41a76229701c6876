// Solvert: XT, STEP, IGES, CATIA V4, Dravex and product-XML files into JT files, started by the
// 3D engine with "<input> -output <output> -monolithicJT".
#include "Solvert/ConverterOptions.h"
#include "Solvert/SolidConversion.h"

int main(int argc, char** argv) {
    ConverterOptions options;
    return runSolidConversion(options, {argv, argv + argc});
}
