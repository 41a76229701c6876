// The model actions on Dorhaven: open a model of the system, add the open model, check it in,
// check it out, cancel the check-out; the login they share; and the hooks of the model files
// that keep a model's state file in step (after reading, after Save As, at the close).
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/links/DorhavenLink.h"

#include <filesystem>
#include <optional>
#include <string>

class KORVANT_CORE_API DorhavenModelActions {
public:
    enum LoginOutcome : int { loggedIn = 0, failed = 1, cancelled = 2 };

    static constexpr const char* modelsFolder = "Korvant Models";
    static constexpr const char* fallbackFolder = "C:\\Temp";
    static constexpr const char* noDocumentsFolder =
        "ERROR: Determining the 'My Documents' folder failed. Using \"C:\\Temp\" instead.";
    static constexpr const char* copyFailed = "Error when trying to copy the file ";
    static constexpr const char* writeFailedCode = "8701";
    static constexpr const char* addedQuestion =
        "The model was added to Dorhaven.\nDo you want to check-out the model now?";
    static constexpr const char* newerRevisionQuestion =
        "A newer revision of the model was downloaded from Dorhaven.\nDo you want to reload the "
        "model now?";
    static constexpr const char* noConnection =
        "Cannot establish a connection to Dorhaven.\nThe model might not be up-to-date.";
    static constexpr const char* updated = "The model was updated to the latest revision.";
    static constexpr const char* notFromSystem = "The model is not stored in Dorhaven.";
    static constexpr const char* renameFailed = "ERROR: renaming the .tolvdorv file failed";

    static void runDorhavenAction(DorhavenLink::Action action);
    // Logs in with the remembered password, else with what the login dialog asks.
    static LoginOutcome loginForAction();

    // After a model file was read: its state file, and the latest revision of a checked-in
    // model. False when the update failed.
    static bool updateModelFromDorhaven(const std::filesystem::path& file);
    // After Save As: the state file and the read-only mark go with the model to its new name.
    static void renameStateFile(const std::filesystem::path& from, const std::filesystem::path& to);
    static void clearDorhavenState();

private:
    static std::optional<std::string> openModel();
    static std::optional<std::string> addModel();
    static std::optional<std::string> checkIn();
    static std::optional<std::string> checkOut();
    static std::optional<std::string> cancelCheckOut();
};
