// korscript-reference [FILE]: writes the reference of the built-in functions and of the members
// of array values in Markdown, to the file (docs/korscript-builtins.md) or to standard output.
#include "KorvantCore/methods/BuiltinReference.h"
#include "KorvantCore/startup/CoreRegistration.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc > 2) {
        std::cerr << "usage: " << argv[0] << " [FILE]\n";
        return 2;
    }
    CoreRegistration::start();
    std::string text = BuiltinReference::markdown();
    if (argc < 2) {
        std::cout << text;
        return 0;
    }
    std::ofstream file(argv[1], std::ios::binary);
    file << text;
    if (!file.flush()) {
        std::cerr << argv[1] << ": cannot be written\n";
        return 1;
    }
    return 0;
}
