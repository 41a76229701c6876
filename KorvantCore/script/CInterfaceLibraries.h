// The users' libraries a model has loaded, by number, and the two ways of calling their
// functions: with every argument and the result as UFVal records (the library may call back
// through the C interface), or with at most four plain integers, booleans and texts in
// registers. A fault inside a library's function ends the call with a run-time error of the
// calling method instead of the program.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/BuiltinRow.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class KORVANT_CORE_API CInterfaceLibraries {
public:
    // The one table; the thread that asks first owns the core for the C interface.
    static CInterfaceLibraries& instance();
    bool isOwnerThread() const;

    // The number the next load gets: from 2 on, used up by a failed load too.
    std::int32_t takeNumber();
    // Loads the library under the number and answers it, or -1 with the reason on the console
    // after the name of the running built-in. A path without a folder lies in the model's
    // folder (the current folder without a model file); the system gets an absolute path and
    // never searches its own folders.
    std::int32_t load(const std::string& path, std::int32_t number);
    // Frees the library of number 1 first: 1, or -1.
    std::int32_t loadExternal(const std::string& path);
    // 0, or -1 when no entry has the number or the system keeps the library.
    std::int32_t free(std::int32_t number);
    // The file of the library of the number; empty when none has it.
    std::string modulePath(std::int32_t number);
    // Every library, the last loaded first; the numbers start at 2 again.
    void freeAll();

    // Calls the function with the values as records; the result the library answers, or the
    // run-time error (8179, 9174, 8156) in the result.
    void callUFFunction(std::int32_t number, const char* function, TransientObject& result,
                        BuiltinArguments arguments);
    // Calls the function with up to four words: integers, booleans and texts; the word it
    // answers goes into the result as the template's kind (integer, boolean, string). The
    // arguments count from `firstNumber` in the built-in's messages.
    void callPlainFunction(std::int32_t number, const char* function, TransientObject& result,
                           const TransientObject& resultTemplate, BuiltinArguments arguments,
                           std::int32_t firstNumber);

    // A library's message to itself (2124): its export "MessageCallback" is called with the
    // parameter, when the handle is that of a library still loaded and it has the export. A
    // fault inside goes to the console as the run-time error of a call would read.
    void deliverMessage(void* library, std::uint64_t parameter);

    // The absolute path a load hands to the system.
    static std::filesystem::path absolutePathOf(const std::string& path);

private:
    struct Entry {
        std::int32_t number;
        void* library;
    };

    CInterfaceLibraries();
    // The library of the last entry with the number, or null.
    void* libraryOf(std::int32_t number) const;
    // The function's address, or null with 8179 or 9174 in the result.
    void* functionOf(std::int32_t number, const char* function, TransientObject& result) const;

    mutable std::recursive_mutex mutex_;
    std::vector<Entry> entries_;
    std::int32_t nextNumber_ = firstNumber;
    std::thread::id owner_;

    static constexpr std::int32_t firstNumber = 2;
};
