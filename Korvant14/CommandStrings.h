// The texts of one ribbon command: one string of up to three parts separated by line feeds
// (description, tool tip, label), split, its short label derived, placeholders for ids without
// text, and a process-wide cache by id, so each string is loaded once per ribbon.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

struct CommandStrings {
    // A table of texts by number: the program's, or the library's that registers a window.
    using ResourceModule = const std::u16string* (*)(std::uint32_t number);

    // The id exempt from placeholders.
    static constexpr std::uint32_t noPlaceholderId = 59392;

    ResourceModule module = nullptr;
    std::uint32_t stringId = 0;
    QString fullText;
    QString label;
    QString shortLabel;
    QString toolTip;
    QString description;
};

// The cached record of text id `textId`, also found under `commandId`; loaded and stored on
// the first lookup of either key. A record once stored is returned whatever module or split
// flag later callers pass.
const CommandStrings& LookupCommandStrings(CommandStrings::ResourceModule module,
                                           std::uint32_t textId, std::uint32_t commandId,
                                           bool split);
// A new record, not cached. Without module the program's own table is searched.
CommandStrings LoadCommandStrings(CommandStrings::ResourceModule module, std::uint32_t id,
                                  bool split);
// The label as the ribbon shows it: single ampersands gone, a tab or trailing part in
// parentheses cut, a final "..." and trailing blanks and ellipses removed.
QString CleanCommandLabel(const QString& label);
// The tool tip and description of a command of 33200 to 33239 through the core's mapping to
// the active window; false (outputs unchanged) when the core maps nothing.
bool LookupMappedToolTip(std::uint32_t commandId, QString& toolTip, QString& description);
// Empties the cache, as the ribbon's window goes.
void ClearCommandStringsCache();
