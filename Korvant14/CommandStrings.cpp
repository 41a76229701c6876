/*
 * Resolves an id to its command texts in two layers. A lookup tries a shared map first and loads
 * only on a miss; loading reads a text table, splits the string, fills in placeholders and derives
 * the short label last, from the final label. Mapped tool tips take the same cached path once the
 * core has translated the command id. The references handed out point into the map, so they hold
 * only until the cache is cleared.
 */
#include "Korvant14/CommandStrings.h"

#include "Korvant14/AppStrings.h"
#include "Korvant14/RibbonLayoutTable.h"
#include "KorvantCore/api/VantrixAPI.h"

#include <QRegularExpression>
#include <QStringList>

#include <unordered_map>

namespace {

std::unordered_map<std::uint32_t, CommandStrings>& cache() {
    static std::unordered_map<std::uint32_t, CommandStrings> records;
    return records;
}

constexpr std::uint32_t firstGenericCommand = 33200;
constexpr std::uint32_t lastGenericCommand = 33239;

// The program's own table stands for the current module and for the framework's search.
const std::u16string* programStrings(std::uint32_t number) {
    return AppStrings::find(number);
}

// The label up to its first comma, full stop or tab.
QString leadingPhrase(const QString& text) {
    const qsizetype end = text.indexOf(QRegularExpression(QStringLiteral("[,.\\t]")));
    return end < 0 ? text : text.left(end);
}

} // namespace

const CommandStrings& LookupCommandStrings(CommandStrings::ResourceModule module,
                                           std::uint32_t textId, std::uint32_t commandId,
                                           bool split) {
    auto& records = cache();
    if (auto found = records.find(textId); found != records.end())
        return found->second;
    // A hit under the command id is returned as it is; no entry is added for the text id.
    if (commandId != 0 && commandId != textId)
        if (auto found = records.find(commandId); found != records.end())
            return found->second;
    CommandStrings record = LoadCommandStrings(module, textId, split);
    if (commandId != textId)
        records.emplace(commandId, record);
    // Adding records does not move those already in the map, so references from earlier lookups
    // stay valid.
    return records.emplace(textId, std::move(record)).first->second;
}

CommandStrings LoadCommandStrings(CommandStrings::ResourceModule module, std::uint32_t id,
                                  bool split) {
    CommandStrings record;
    record.stringId = id;
    const std::u16string* text = nullptr;
    // The given module is asked before the program's table. The first non-null text ends the
    // search even if it is empty.
    for (CommandStrings::ResourceModule candidate : {module, &programStrings}) {
        if (!candidate)
            continue;
        record.module = candidate;
        text = candidate(id);
        if (text)
            break;
    }
    if (text && !text->empty()) {
        record.fullText = QString::fromStdU16String(*text);
        const RibbonLayoutEntry& entry = RibbonLayoutTable::find(RibbonLayoutTable::entries(), id);
        if (split && (entry.kind & RibbonLayoutEntry::unsplitText) == 0) {
            const QStringList parts = record.fullText.split(QLatin1Char('\n'));
            if (parts.size() == 1) {
                record.label = leadingPhrase(parts[0]);
                record.toolTip = parts[0];
            } else if (parts.size() == 2) {
                // "Opens a model\nOpen" gives the tool tip "Opens a model" and the label "Open".
                record.label = parts[1];
                record.toolTip = parts[0];
            } else {
                record.description = parts[0];
                record.toolTip = parts[1];
                record.label = parts[2];
            }
        } else {
            // Without a line feed lastIndexOf gives -1, so mid starts at 0 and takes the whole
            // text.
            record.label = record.fullText.mid(record.fullText.lastIndexOf(QLatin1Char('\n')) + 1);
        }
    }
    // A missing text for id 500 gives the label "500" and the tool tip "500 tooltip [...]".
    if (record.label.isEmpty() && id != CommandStrings::noPlaceholderId) {
        record.label = QString::number(id);
        record.toolTip = record.label + QStringLiteral(" tooltip [...]");
        record.description = record.label + QStringLiteral(" description [...]");
    }
    if (!record.label.isEmpty())
        record.shortLabel = CleanCommandLabel(record.label);
    return record;
}

QString CleanCommandLabel(const QString& label) {
    if (label.isEmpty())
        return label;
    const QString doubled = QStringLiteral("&&");
    const QString marker = QStringLiteral("\x01\x02");
    QString text = label;
    // Doubled ampersands hide behind the marker while single ones are removed: "Cut &&
    // &Paste\tCtrl+V" ends as "Cut && Paste".
    text.replace(doubled, marker);
    text.remove(QLatin1Char('&'));
    text.replace(marker, doubled);
    if (const qsizetype tab = text.indexOf(QLatin1Char('\t')); tab >= 0)
        text.truncate(tab);
    else if (text.endsWith(QLatin1Char(')')) && text.contains(QLatin1Char('(')))
        text.truncate(text.lastIndexOf(QLatin1Char('(')));
    // Only dots that end the text are cut, so "Save... now" keeps them.
    if (const qsizetype dots = text.indexOf(QStringLiteral("..."));
        dots >= 0 && dots + 3 >= text.size())
        text.truncate(dots);
    while (!text.isEmpty() && (text.back() == QLatin1Char(' ') || text.back() == QChar(0x2026)))
        text.chop(1);
    return text;
}

bool LookupMappedToolTip(std::uint32_t commandId, QString& toolTip, QString& description) {
    unsigned textId = 0;
    bool ownToolTip = false;
    if (!VantrixAPI::MapRibbonToolTipIDs(commandId, textId, ownToolTip))
        return false;
    // Splitting is off only for an own tool tip whose text id lies outside the generic range:
    // 33210 is still split, 40000 is not.
    const bool split =
        !(ownToolTip && (textId < firstGenericCommand || textId > lastGenericCommand));
    const CommandStrings& record = LookupCommandStrings(nullptr, textId, textId, split);
    toolTip = record.toolTip;
    description = record.description;
    return true;
}

void ClearCommandStringsCache() {
    cache().clear();
}
