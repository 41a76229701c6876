// korscript-listing FILE...: compiles each method file in the default syntax and prints its
// declarations and byte-code listing, or its first error.
#include "KorvantCore/startup/CoreRegistration.h"
#include "KorvantCore/script/ByteCodeListing.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " FILE...\n";
        return 2;
    }
    CoreRegistration::start();
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::cerr << argv[i] << ": cannot be read\n";
            status = 1;
            continue;
        }
        std::stringstream text;
        text << file.rdbuf();
        if (argc > 2)
            std::cout << "== " << argv[i] << "\n";
        std::cout << ByteCodeListing::compileAndList(text.str().c_str());
    }
    return status;
}
