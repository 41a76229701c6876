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

// While the model is written, a running method counts as halted in the debugger: the file
// then says nothing ran on, and the method halts where it stood once the model is opened.
class HaltedWhileSaving {
public:
    explicit HaltedWhileSaving(bool asHalted)
        : raised_(asHalted && Interpreter::halt() == Interpreter::Halt::none) {
        if (raised_)
            Interpreter::haltExecution(Interpreter::Halt::halted);
    }
    ~HaltedWhileSaving() {
        if (raised_)
            Interpreter::haltExecution(Interpreter::Halt::none);
    }
    HaltedWhileSaving(const HaltedWhileSaving&) = delete;
    HaltedWhileSaving& operator=(const HaltedWhileSaving&) = delete;

private:
    const bool raised_;
};

} // namespace

bool Interpreter::saveModelSafely(const char* text, bool asHalted) {
    if (Palete::modelState() != modelLoaded)
        return false;
    const fs::path path = text;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (fs::is_directory(status))
        return false;
    const HaltedWhileSaving halted(asHalted);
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
