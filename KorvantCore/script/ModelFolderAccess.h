// Files in the model's own folder (and below it) belong to the model: a method may test and
// list them without asking. Any other path passes the computer-access check first.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <filesystem>

struct MemberAccess;
class TransientObject;

class KORVANT_CORE_API ModelFolderAccess {
public:
    // Whether the path, made absolute from the current folder, lies in the model's folder; a
    // model without a file has no folder.
    static bool isInModelFolder(const std::filesystem::path& path);
    // True, with the refusal in the result, when the path lies outside the model's folder and
    // the computer-access check refuses the running built-in.
    static bool refuseForBuiltin(TransientObject& result, const std::filesystem::path& path);
    // The same for a member of a model object, the refusal in the request's result.
    static bool refuseForMember(MemberAccess& request, const std::filesystem::path& path);
};
