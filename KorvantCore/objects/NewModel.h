// A new model: the root folder rebuilt in place as "Basis", the basic objects chosen for new
// models read from their template files into one folder per group, and the model frame in the
// folder of models with an event controller of its own. Basic objects are not built in code:
// each comes from "BasicObjects/<English class name>.pri" beside the core library, a keyword
// text whose first keyword is the class's registered name. Then the default libraries load, the
// tool libraries first, into the folder "Tools" before the folder of models.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <filesystem>

class NwObj;
class NwObjFolder;

class KORVANT_CORE_API NewModel {
public:
    static constexpr std::uint32_t corruptFileMessage = 8626;
    // The position of the model frame's event controller.
    static constexpr std::int32_t controllerX = 20;
    static constexpr std::int32_t controllerY = 20;

    // False, changing nothing, while a model exists. Without content the root folder is only
    // rebuilt, for a file to be read into it.
    static bool createNewModel(bool interactive, bool withoutContent);
    // The class read from the template of the class keyword, appended to the folder when one
    // is given; null, after 8626 names the template, when it is missing, too new or unreadable.
    static NwObj* createBasicObject(NwObjFolder* folder, std::uint32_t classKeyword);
    // The templates' folder: "BasicObjects" beside the core library, or the folder that
    // KORVANT_BASIC_OBJECTS names.
    // Loads the library file into the model (as an object file without target folder). A tool
    // library, with a position from 1, that lands directly in the root folder's "Tools" takes
    // that place there. Null when the file gave nothing, which its load reported.
    static NwObj* loadLibraryFile(const std::filesystem::path& path, std::int32_t toolPosition);
    static std::filesystem::path templateFolder();
    static std::filesystem::path templatePath(std::uint32_t classKeyword);
};
