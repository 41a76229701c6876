// Associates model files (".tolv") with the program for the current user, as the option
// "RegisterFileExtension" asks: a shared-mime-info package that names the type, a desktop entry
// that opens it with this program, and the user's default application for the type. The
// program that owned the type before stays among the offered ones. Run twice, it leaves the
// same files.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <filesystem>

class KORVANT_CORE_API FileTypeRegistration {
public:
    static constexpr const char* mimeType = "application/x-quandrel-korvant-model";
    static constexpr const char* desktopEntry = "Velmora.QuandrelKorvant.14.0.desktop";

    // Writes below $XDG_DATA_HOME and $XDG_CONFIG_HOME; a failure is shown as an error box
    // with the file and the system's reason, and what was written before it stays.
    static void registerFileTypes();

    // The files written.
    static std::filesystem::path mimePackageFile();
    static std::filesystem::path desktopEntryFile();
    static std::filesystem::path defaultsFile();
};
