// Writing the model as a compound file: the stream "CoreData" with the whole model as keyword
// text (compressed, with a digest when the model may reach the computer, encrypted when it has
// a password), "ModelInfo" with the version, and the summary information with the model's
// document properties and its revision count. Elements other components put into the old file
// are copied into the new one.
//
// A save never writes over the model's file: it writes the target's name + ".~tmp~", syncs it
// to the disk, and only then keeps the old file under its ".bak" name as well (unless there is
// to be no backup) and renames the new one over it, so that the model's name never goes
// missing (FileReplacement). A write error anywhere leaves the old file and its old ".bak"
// untouched. A link to the model stays a link, and the file keeps its permissions.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/ProductVersion.h"

#include <cstdint>
#include <filesystem>
#include <string_view>

class KORVANT_CORE_API ModelSave {
public:
    static constexpr const char* coreDataStream = "CoreData";
    static constexpr const char* modelInfoStream = "ModelInfo";
    static constexpr const char* previewStream = "PreviewImage";
    static constexpr std::string_view modelInfoText = "Version=" KORVANT_VERSION_TEXT "\n";
    static constexpr const char* programCaption = KORVANT_PRODUCT_NAME;
    static constexpr const char* backupSuffix = ".bak";

    static constexpr std::uint32_t modelFilesFilter = 8787;
    static constexpr std::uint32_t cannotWriteMessage = 8292;
    // "Saving Model", the progress window's text while the model is written.
    static constexpr std::uint32_t savingModelText = 8480;
    static constexpr std::uint32_t cannotCreateMessage = 8427;
    static constexpr std::uint32_t modelWriteProtectedMessage = 8596;
    static constexpr std::uint32_t backupWriteProtectedMessage = 8057;
    static constexpr std::uint32_t categoriesNotCopiedMessage = 8903;

    enum class Target {
        plain, // the model's own file
        ask,   // a file the user chooses
        given, // the path handed in
    };

    // The model into a compound file at the path; true when all of it was written. A fresh
    // preview is asked for with savePreview; the old file's 3D part and preview are kept on
    // request (the autosave and the emergency copy keep both).
    static bool writeModelFile(const std::filesystem::path& path, bool savePreview, bool keep3DData,
                               bool keepOldPreview);
    // A copy of the model (the autosave, the emergency copy), written as the target's name +
    // ".~tmp~" and synced before it replaces an older copy; the model keeps its own file.
    static bool writeCopy(const std::filesystem::path& path);
    // The save a user or a caller starts. True when the model now lies in the target file,
    // which has become the model's path.
    static bool saveModelAs(Target target, const std::filesystem::path& given = {});
    // "ModelInfo" with the version text; failures are ignored.
    static void writeModelInfo(const std::filesystem::path& path);
    // "PreviewImage": the frame whose view lies on top, drawn as a PNG picture of 280 x 170
    // pixels; nothing without such a view. Failures are silent: a preview is no part of the
    // model.
    static void writePreviewImage(const std::filesystem::path& path);
    // Files in the temporary folder get no backup copy.
    static bool isInTemporaryFolder(const std::filesystem::path& path);
};
