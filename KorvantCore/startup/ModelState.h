// What the core knows about the one model beside its objects: its file and whether it has one,
// the version of the file it came from, how far a load has come, the busy counter that keeps
// idle work away during a save, a load or the exit, the save counters, its password and its
// document properties. The model's state itself (empty, loaded, loading, closing) is the
// palette's.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/AES_Password.h"

#include <cstdint>
#include <filesystem>
#include <string>

class KORVANT_CORE_API ModelState {
public:
    // major × 1000000 + minor × 1000 + patch of what this version writes.
    static constexpr std::int64_t currentFileVersion = 18000002;

    // The texts a file browser shows, and the number of saves of the model.
    struct DocumentProperties {
        std::string title;
        std::string subject;
        std::string author;
        std::string keywords;
        std::string comments;
        std::uint32_t revision = 0;
    };

    static const std::filesystem::path& path();
    // Whether the model was read from or written to the file at path().
    static bool hasPath();
    static void setPath(const std::filesystem::path& path, bool hasFile);
    static void clearPath();

    static std::int64_t loadVersion();
    static void setLoadVersion(std::int64_t version);

    static bool busy();
    // Counts up for its life.
    class BusyScope {
    public:
        BusyScope();
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
    };

    // Counted up on every save; it skips 0 when it wraps.
    static std::uint16_t saveCounter();
    static void countSave();

    static DocumentProperties& documentProperties();
    static AES_Password& password();
    // The password of the model closed last, so that opening it again asks nothing.
    static AES_Password& lastModelPassword();
    // Program errors recorded for the model, saved with it.
    static std::string& exceptionsText();
};
