// The two converter programs that turn other 3D formats into a JT file: the mesh converter for
// VRML and the solid converter for solid-model formats. Each lies in a folder of its own name
// beside the running program ("Meshvert/Meshvert", "Solvert/Solvert") and runs there as a
// process of its own, its arguments handed over as a list, so that no path is ever split or
// interpreted.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <filesystem>
#include <string>

// What a solid conversion shows while it waits: stepped at its start and after every look at
// the converter, and asked each time whether the user cancelled.
class ConversionProgress {
public:
    virtual ~ConversionProgress() = default;
    virtual void step() = 0;
    virtual bool cancelled() = 0;
};

class KORVANT_3D_API ConverterPrograms {
public:
    // The converters beside the running program; the solid converter finds the program's
    // libraries in its folder.
    ConverterPrograms();
    // The converters' folders under `programFolder`; `applicationDirectory` goes before the
    // solid converter's search path.
    ConverterPrograms(std::filesystem::path programFolder,
                      std::filesystem::path applicationDirectory);

    std::filesystem::path meshConverter() const;
    std::filesystem::path solidConverter() const;

    // True exactly when the converter started and ended with exit code 0; waits for it
    // without limit.
    bool runMeshvert(const std::string& input, const std::string& output) const;
    // The same, looking every 20 milliseconds whether it has ended; a cancel kills it and
    // answers false. Without progress nothing can cancel.
    bool runSolvert(const std::string& input, const std::string& output,
                    ConversionProgress* progress) const;

private:
    std::filesystem::path programFolder_;
    std::filesystem::path applicationDirectory_;
};
