// What the solid converter was asked to do: filled from its command line (and from each list
// entry in turn), read by the conversion steps.
#pragma once

#include <string>
#include <vector>

struct ConverterOptions {
    std::string outputName;               // the JT file to write; ends in ".jt" once set
    std::string inputPath;                // absolute path of the one input file
    std::string destinationFolder;        // where outputs named without a folder go
    std::string listFilePath;             // absolute path of the file given with "-f"
    std::vector<std::string> listEntries; // one command line per file in list mode
    bool showExtendedUsage = false;
    bool monolithic = false; // never cleared: once asked for, every later entry is monolithic
    int inputKind = 0;       // see InputKinds.h
};
