// The 3D parts that libraries and basic objects bring along: a basic object's 3D file lies in
// the core folder as "BasicObjects/" + its class's English name + ".s3d"; a library folder's
// comes with the file of the library's version in the catalogue. A library without such a file
// gets its 3D part made from scratch, and is named so: in a warning, or on a line of the list
// a caller collects.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <filesystem>
#include <string>

class ClassLibraryCatalog;
class NwObj;
class NwObjFolder;

class KORVANT_CORE_API Library3dPart {
public:
    static constexpr std::uint32_t noFileWarning = 8314;

    // While one lives, the libraries without a 3D file are collected in its list instead of
    // being warned of one by one (the 3D start names them all at its end).
    class MissingScope {
    public:
        MissingScope();
        ~MissingScope();
        MissingScope(const MissingScope&) = delete;
        MissingScope& operator=(const MissingScope&) = delete;
        const std::string& names() const { return names_; }

    private:
        friend class Library3dPart;
        std::string names_;
        MissingScope* outer_;
    };

    // Empty for an object whose class is no basic object's. A primitive frame of a model shown
    // in 3D only has the frame of its own ("FrameUC").
    static std::filesystem::path basicObjectFile(const NwObj& object);
    // The object's 3D part from its file, through the running engine: a basic object's from
    // the core folder, a library folder's from the catalogued file of its version. False
    // without an engine, for another folder, or when no file was loaded; a library without a
    // file is named in `missing` (or the open scope's list, else a warning) unless a loaded
    // library that uses it brings its 3D part.
    static bool load3DPart(NwObj& object, std::string* missing);
    // Whether the catalogue has the library's file only in higher versions with a 3D part:
    // walking its versions from the lowest, such a file comes before the folder's version.
    static bool availableOnlyInNewerVersion(const NwObjFolder& library,
                                            ClassLibraryCatalog& catalog);
};
