// The model saved on behalf of a method, which may not ask the user anything: every refusal is
// the answer false, and the model's own path and file are left to the caller.
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/ModelSave.h"
#include "platform/paths/FileReplacement.h"

#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr int modelLoaded = 1;

} // namespace

bool Interpreter::saveModelSafely(const char* text) {
    if (Palete::modelState() != modelLoaded)
        return false;
    const fs::path path = text;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
        return false;
    if (!fs::exists(status)) {
        if (ModelSave::writeModelFile(path, false, true, false))
            return true;
        fs::remove(path, error);
        return false;
    }
    if ((status.permissions() & fs::perms::owner_write) == fs::perms::none)
        return false;
    FileReplacement file(path);
    fs::path backup = path;
    backup += ModelSave::backupSuffix;
    return ModelSave::writeModelFile(file.temporary(), false, true, false) && file.commit(backup);
}
