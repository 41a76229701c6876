// The history of a model file's saves: one row per save with the time, the file, the program
// version, the user and a comment, kept in the file's own stream "ModelSavingHistory" as the
// keyword text of an ordinary table. The table lives only between reading (or creating) and
// writing, so each recording starts from what the file holds.
//
// The row of a save goes into the new file before that file takes the model's place, so a
// failed save adds no row and a file is never written over in place. An edit of the table
// rewrites the model file the same way: beside it, then renamed over it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/api/ProductVersion.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

class Table;

class KORVANT_CORE_API ModelSavingHistory {
public:
    static constexpr const char* streamName = "ModelSavingHistory";
    static constexpr std::string_view versionText = "Korvant " KORVANT_VERSION_RELEASE;
    static constexpr std::size_t longestUserName = 62;
    static constexpr std::string_view exceptionPrefix = "Exception: ";
    static constexpr std::uint32_t titleText = 9230;
    static constexpr std::uint32_t notAModelMessage = 8325;
    static constexpr std::uint32_t cannotOpenMessage = 8369;

    // The saving-history setting: no history, a row without comment, a row with the comment
    // the user types.
    enum Setting : std::int32_t { none = 0, withoutComment = 1, withComment = 2 };

    // Whether the model file holds a history whose header is valid; the answer is kept until
    // the next save or close.
    static bool hasModelSavingHistory();
    // The table becomes the history of the file; without one (no compound file, no stream),
    // silently none. A stream that is not a history is named in a message.
    static void readModelSavingHistory(const std::filesystem::path& path);
    // The table as the file's "ModelSavingHistory"; a writer that cannot open is silent.
    // False when the stream could not be written.
    static bool writeModelSavingHistory(const std::filesystem::path& path);
    // The five columns, their captions and widths, and the title; nothing when one exists.
    static void createSavingHistoryTable();
    // One row at the end; the comment is the pending one, which is reset, or after an
    // emergency copy of this run the first line of the model's exceptions.
    static void appendSavingHistoryRecord(std::string_view modelName);
    // The history of the model's current file and one row for `recorded` into the file just
    // written at `written` (the new file that is about to take the name `recorded`).
    static void recordModelSaving(const std::filesystem::path& written,
                                  const std::filesystem::path& recorded);
    // The table's change callback in the table editor: the edited history into the model's
    // file, rewritten beside it and renamed over it; the file is untouched when that fails.
    static bool storeSavingHistoryTable();

    // The step of a successful save before the new file replaces the old one: what the
    // saving-history setting asks for.
    static void recordSave(const std::filesystem::path& written,
                           const std::filesystem::path& recorded);
    // Closing the model or saving it makes the kept answer of hasModelSavingHistory unknown.
    static void forgetAnswer();

    // The comment the next row carries.
    static void setPendingComment(std::string comment);
    // The table while it exists; null otherwise.
    static Table* table();
    static void deleteTable();
};
