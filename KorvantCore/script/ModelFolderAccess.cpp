/*
 * Decides whether a path lies within the folder of the model's file, and lets the computer-access
 * check run only for paths that do not.
 */
#include "KorvantCore/script/ModelFolderAccess.h"

#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/ModelState.h"
#include "platform/paths/PathContainment.h"

#include <system_error>

namespace fs = std::filesystem;

bool ModelFolderAccess::isInModelFolder(const fs::path& path) {
    if (!ModelState::hasPath() || ModelState::path().empty() || path.empty())
        return false;
    std::error_code error;
    const fs::path model = fs::absolute(ModelState::path(), error);
    // A failed conversion counts as outside, so the path still goes through the check.
    return !error && PathContainment::liesWithin(path, model.parent_path());
}

bool ModelFolderAccess::refuseForBuiltin(TransientObject& result, const fs::path& path) {
    // The order matters: the check may fill the result with a refusal.
    return !isInModelFolder(path) && Interpreter::refuseComputerAccessForBuiltin(result);
}

bool ModelFolderAccess::refuseForMember(MemberAccess& request, const fs::path& path) {
    return !isInModelFolder(path) && Interpreter::refuseComputerAccess(request);
}
