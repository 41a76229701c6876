/*
 * Keeps one loaded copy of the emulator library in three file-level pointers: the library handle,
 * its release function and its root interface. load fills them step by step and takes its work
 * back when a step fails, so a set root interface means that all three are set. root hands the
 * interface out, destroy gives interfaces back through the library, and unload has to come last
 * because it takes the release function away. Failures travel as result codes, which errorText
 * turns into words.
 */
#include "KorvantCore/comm/PlcemuRuntime.h"

#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/paths/ModuleFiles.h"
#include "platform/ui/UiMailbox.h"

#include <filesystem>

namespace {

void* library = nullptr;
PlcemuApi::Destroy destroyEntry = nullptr;
PlcemuRuntimeManager* rootInterface = nullptr;

struct CodeText {
    std::int32_t code;
    const char* text;
};

// Searched from the top by errorText. The numbers have gaps, such as -18 and -20, so a code cannot
// be used as an index.
constexpr CodeText codeTexts[] = {
    {-2, "Not implemented."},
    {-3, "Index out of range."},
    {-4, "Does not exist."},
    {-5, "Already exists."},
    {-6, "Unknown message type."},
    {-7, "Invalid message ID."},
    {-8, "Wrong argument."},
    {-9, "Wrong pipe."},
    {-10, "Connection error."},
    {-11, "Timeout."},
    {-12, "Message corrupt."},
    {-13, "Wrong version."},
    {-14, "Instance not running."},
    {-15, "Interface removed."},
    {-16, "Shared memory not initialized."},
    {-17, "API not initialized."},
    {-19, "Not supported."},
    {-21, "Error loading DLL."},
    {-22, "Signal name does not exist."},
    {-23, "Signal type mismatch."},
    {-24, "Signal configuration error."},
    {-25, "No signal configuration loaded."},
    {-26, "Configured connection not found."},
    {-27, "Configured device not found."},
    {-28, "Invalid configuration."},
    {-29, "Type mismatch."},
    {-32, "Wrong communication interface."},
    {-33, "Limit reached."},
    {-34, "No storage path set."},
    {-35, "Storage path already in use."},
    {-36, "Message incomplete."},
    {-37, "Archive storage failed."},
    {-38, "Retrieve storage failure."},
    {-39, "Invalid operation state."},
    {-40, "Invalid archive path."},
    {-41, "Delete storage failed."},
    {-42, "Create diretory failed."},
    {-43, "Not enough memory."},
    {-45, "Not running."},
    {-46, "Not empty."},
    {-47, "Not up-to-date."},
    {-48, "Communication interface not available."},
    {-50, "Virtual switch misconfigured."},
    {-51, "Simulation Runtime Manager not available."},
    {-52, "Empty."},
    {-100, "Tag-list storage is empty."},
    {-101, "Unexpected data type."},
};

// Clears destroyEntry together with the handle, because that address points into the library: a
// later destroy then does nothing instead of calling unloaded code.
void freeLibrary() {
    DynamicLibrary::close(library);
    library = nullptr;
    destroyEntry = nullptr;
}

// The text has typographic quotation marks, which are not ASCII, hence the UTF-8 message box.
void showLost() {
    showMessageUtf8(PlcemuRuntime::lostText, buttonsOk, iconError);
}

} // namespace

std::int32_t PlcemuRuntime::load(const std::string& folder) {
    // A repeated call keeps the library that is already running and does not look at the folder.
    if (rootInterface)
        return 0;
    consoleWriteLine("Initialize Plcemu Advanced API...", consoleDebug);
    // The added 1 is the separator. With a library name of 12 characters, a folder of 246 still
    // passes (246 + 12 + 1 = 259) and one of 247 does not.
    if (folder.size() + std::char_traits<char>::length(PlcemuApi::libraryName) + 1 > maxPath)
        return PlcemuApi::codeIndexOutOfRange;
    if (folder.empty())
        return PlcemuApi::codeLoadingFailed;
    const std::string path = (std::filesystem::path(folder) / PlcemuApi::libraryName).string();
    std::string failure;
    library = DynamicLibrary::open(path, failure);
    if (!library)
        return PlcemuApi::codeLoadingFailed;
    auto initialize = reinterpret_cast<PlcemuApi::Initialize>(
        DynamicLibrary::symbol(library, PlcemuApi::initializeEntry));
    destroyEntry = reinterpret_cast<PlcemuApi::Destroy>(
        DynamicLibrary::symbol(library, PlcemuApi::destroyEntry));
    if (!initialize || !destroyEntry) {
        freeLibrary();
        return PlcemuApi::codeLoadingFailed;
    }
    PlcemuRuntimeManager* made = nullptr;
    // An answer of 0 without an interface is a failure as well; it has no code of its own and is
    // reported as codeLoadingFailed.
    if (const std::int32_t code = initialize(&made, 1); code != 0 || !made) {
        freeLibrary();
        return code != 0 ? code : PlcemuApi::codeLoadingFailed;
    }
    rootInterface = made;
    rootInterface->registerLostCallback(&PlcemuRuntime::connectionLost);
    return 0;
}

// Finds the module by the address of load, a function compiled into it, so the result does not
// depend on the program's folder or the working directory.
std::string PlcemuRuntime::coreFolder() {
    const std::filesystem::path core = ModuleFiles::containing(
        reinterpret_cast<const void*>(static_cast<std::int32_t (*)(const std::string&)>(&load)));
    return core.empty() ? std::string() : core.parent_path().string();
}

PlcemuRuntimeManager* PlcemuRuntime::root() {
    return rootInterface;
}

void PlcemuRuntime::destroy(PlcemuInterface* anInterface) {
    if (anInterface && destroyEntry)
        destroyEntry(anInterface);
}

void PlcemuRuntime::unload() {
    // The order is fixed: shutdown needs the living interface, destroy needs destroyEntry, and
    // freeLibrary clears destroyEntry.
    if (rootInterface) {
        rootInterface->shutdown();
        destroy(rootInterface);
        rootInterface = nullptr;
    }
    if (library)
        freeLibrary();
}

std::string PlcemuRuntime::errorText(std::int32_t code) {
    for (const CodeText& entry : codeTexts)
        if (entry.code == code)
            return entry.text;
    return "Error code " + std::to_string(code);
}

void PlcemuRuntime::connectionLost() {
    // Qt's boxes belong to the user-interface thread: the box waits there for its turn.
    UiMailbox::post(&showLost);
}
