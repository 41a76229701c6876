#include "KorvantCore/script/ModelFolderAccess.h"

#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/ModelState.h"

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

bool ModelFolderAccess::isInModelFolder(const fs::path& path) {
    if (!ModelState::hasPath() || ModelState::path().empty() || path.empty())
        return false;
    std::error_code error;
    // Links and ".." are resolved first, so that neither leads out of the folder.
    fs::path folder =
        fs::weakly_canonical(fs::absolute(ModelState::path(), error).parent_path(), error);
    if (error)
        return false;
    fs::path target = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error)
        return false;
    auto [inFolder, inTarget] =
        std::mismatch(folder.begin(), folder.end(), target.begin(), target.end());
    // A trailing separator of the folder leaves an empty last element.
    return inFolder == folder.end() || (std::next(inFolder) == folder.end() && inFolder->empty());
}

bool ModelFolderAccess::refuseForBuiltin(TransientObject& result, const fs::path& path) {
    return !isInModelFolder(path) && Interpreter::refuseComputerAccessForBuiltin(result);
}
