// Opening a model file: the stream "CoreData" of a compound file (or a plain file holding that
// stream's bytes) is checked for its version, read through the keyword-text reader into the
// model palette, and its objects resolved in their fixed phases; then the model may be trusted
// with the computer, the after-load actions run and the "autoexec" methods are queued.
//
// A model reads with the computer shut away: the prohibition is set before every read, and the
// model's own "permitAccess" lifts it only once the file is read, when its digest shows the
// user's own save, the option "TrustModels" or the program's own folder allows it, or the user
// does. A stream that is damaged or ends too early opens nothing: the objects read so far are
// removed again.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/OpenErrorReport.h"

#include <cstdint>
#include <filesystem>
#include <string>

class ObjFileReader;

class KORVANT_CORE_API ModelOpen {
public:
    static constexpr std::uint32_t newerPatchMessage = 8016;
    // "Opening Model", the progress window's text while the file is read.
    static constexpr std::uint32_t openingModelText = 8485;
    static constexpr std::uint32_t cannotReadMessage = 8291;
    static constexpr std::uint32_t notAModelMessage = 8325;
    static constexpr std::uint32_t fileNotFoundMessage = 8368;
    static constexpr std::uint32_t cannotOpenMessage = 8369;
    static constexpr std::uint32_t containsObjectMessage = 8565;
    static constexpr std::uint32_t loadObjectQuestion = 8584;
    static constexpr std::uint32_t newerVersionMessage = 8593;
    static constexpr std::uint32_t tooOldMessage = 8594;
    static constexpr std::uint32_t noModelInformationMessage = 8901;
    static constexpr std::uint32_t updateRecommendedQuestion = 9229;
    static constexpr std::uint32_t foreignModelMessage = 9819;
    static constexpr std::uint32_t permitAccessCheckBox = 9820;

    // A file that holds an object instead of a model, when the caller offered to take it.
    struct ObjectFile {
        std::filesystem::path path;
        bool has3DData = false;
    };

    // True when the model is loaded. With errorText the first error comes back as text and
    // no box or version question is shown; quiet leaves out the version notices and questions
    // too. A failure receives why the file did not open (none when it was declined).
    static bool loadModel(const std::filesystem::path& path, std::string* errorText = nullptr,
                          ObjectFile* objectFile = nullptr, bool quiet = false,
                          OpenErrorReport::Failure* failure = nullptr);
    // Whether the file holds the 3D part the 3D engine stores in a model or object file.
    static bool has3DStorage(const std::filesystem::path& path);
    // Within the folder of the core library, as isInFolder tells.
    static bool isInProgramFolder(const std::filesystem::path& path);
    // Within the folder, compared by whole path components without regard to case (as names
    // are, in every language), and without "..".
    static bool isInFolder(const std::filesystem::path& path, const std::filesystem::path& folder);
    // False, with its message in the report, for a file newer than this program reads or of a
    // major version below `oldestMajor`.
    static bool versionReadable(const ObjFileReader& reader, int oldestMajor,
                                OpenErrorReport& report);
};
