// Where the open model stands in Dorhaven: not from the system, checked in (its file read-only)
// or checked out, with its file name, UID and revision. The state is kept beside the model in
// its state file, the model's file name with "dorv" appended, as CR LF separated lines.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <filesystem>
#include <optional>
#include <string>

struct KORVANT_CORE_API DorhavenModelState {
    enum Kind : int { notFromSystem = 0, checkedIn = 1, checkedOut = 2 };

    static constexpr std::size_t longestRevision = 7;
    static constexpr std::size_t longestFile = 2048;
    static constexpr const char* stateSuffix = "dorv";

    int kind = notFromSystem;
    // The model file's name within its folder.
    std::string file;
    std::string uid;
    std::string revision;
    // The user and server the state file names; they replace the action login's.
    std::string user;
    std::string server;

    // The state of the open model.
    static DorhavenModelState& current();
    static void clear() { current() = DorhavenModelState(); }

    static std::filesystem::path stateFileOf(const std::filesystem::path& model);
    // Writes the state file of the model anew; none, or the error text.
    std::optional<std::string> write(const std::filesystem::path& model) const;
    // Reads the state file of the model into `state`; a missing file leaves it as it is. None,
    // or the error text (a corrupt file clears the state).
    static std::optional<std::string> read(const std::filesystem::path& model,
                                           DorhavenModelState& state);
};
