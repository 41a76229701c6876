#include "KorvantCore/methods/BuiltinReference.h"

#include "KorvantCore/methods/BuiltinTables.h"
#include "KorvantCore/registry/ArrayValueMembers.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/script/FuncSymbol.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

namespace Id = ArrayValueMember;

// What each member of array values does.
// clang-format off
constexpr std::pair<Id::Id, const char*> memberPurposes[] = {
    {Id::append, "Appends a value to an open array."},
    {Id::insert, "Inserts a value before a position of an open array."},
    {Id::dim, "The first dimension."},
    {Id::yDim, "The second dimension, 0 for a one-dimensional array."},
    {Id::remove, "Deletes the element at a position of an open array, or every element."},
    {Id::appendArray, "Appends the elements of another array of a fitting kind."},
    {Id::copyToTable, "Copies the elements into a table from a column and row on."},
    {Id::copyFromTable, "Takes the cells of a table or of a range of it."},
    {Id::copyToTableColumn, "Copies the elements into a column of a table."},
    {Id::copyFromTableColumn, "Takes the cells of a column of a table."},
    {Id::find, "The position of the first element equal to a value, 0 when none is."},
    {Id::deleteValue, "Deletes the first element equal to a value; whether one was."},
    {Id::x, "The first coordinate of a point."},
    {Id::y, "The second coordinate of a point."},
    {Id::z, "The third coordinate of a point."},
    {Id::min, "The smallest element."},
    {Id::max, "The largest element."},
    {Id::sum, "The sum of the elements."},
    {Id::sort, "Sorts the elements in place."},
};
// clang-format on

struct Entry {
    std::string names;
    std::string signature;
    const char* purpose = nullptr;
    const char* sortName = nullptr;
};

// A further name of the entry's function or member, by its language.
void addName(Entry& entry, const char* name, std::int32_t language) {
    std::string quoted = std::string("`") + name + "`";
    if (language == builtinGerman)
        entry.names += " / " + quoted;
    else if (language == builtinUnlisted)
        entry.names += ", not listed: " + quoted;
    else
        entry.names += ", outdated: " + quoted;
}

bool joins(std::int32_t language) {
    return language == builtinGerman || language == builtinUnlisted || language == builtinOutdated;
}

std::string firstNames(const char* name, std::int32_t language) {
    std::string names = std::string("`") + name + "`";
    if (language == builtinOutdated)
        names += " (outdated)";
    else if (language == builtinUnlisted)
        names += " (not listed)";
    return names;
}

std::vector<Entry> functionEntries() {
    std::vector<Entry> entries;
    std::vector<BuiltinFunction> functions;
    for (int t = 0; t < BuiltinTables::tableCount; ++t) {
        for (std::size_t i = 0; i < BuiltinTables::rowCount(t); ++i) {
            const BuiltinRowHead& row = BuiltinTables::rowAt(t, i);
            auto same = std::find(functions.begin(), functions.end(), row.function);
            if (joins(row.language) && same != functions.end()) {
                addName(entries[static_cast<std::size_t>(same - functions.begin())], row.name,
                        row.language);
                continue;
            }
            Entry entry;
            entry.names = firstNames(row.name, row.language);
            entry.signature = FuncSymbol(row, BuiltinTables::arityOf(t)).description();
            entry.purpose = row.purpose;
            entry.sortName = row.name;
            entries.push_back(std::move(entry));
            functions.push_back(row.function);
        }
    }
    return entries;
}

std::vector<Entry> memberEntries() {
    std::vector<Entry> entries;
    std::vector<std::int32_t> ids;
    for (const MemberRow* row = MethodLanguageStatics::arrayMembers.getRows(); !row->isEnd();
         ++row) {
        auto same = std::find(ids.begin(), ids.end(), row->id);
        if (same != ids.end()) {
            addName(entries[static_cast<std::size_t>(same - ids.begin())], row->name,
                    row->language);
            continue;
        }
        Entry entry;
        entry.names = firstNames(row->name, row->language);
        entry.signature = row->formatSignature();
        for (const auto& [id, purpose] : memberPurposes)
            if (id == row->id)
                entry.purpose = purpose;
        entry.sortName = row->name;
        entries.push_back(std::move(entry));
        ids.push_back(row->id);
    }
    return entries;
}

void appendTable(std::string& text, std::vector<Entry> entries, const char* heading) {
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return compareNamesNoCase(a.sortName, b.sortName) < 0;
    });
    text += "| " + std::string(heading) + " | Arguments and result | What it does |\n";
    text += "|---|---|---|\n";
    for (const Entry& entry : entries)
        text += "| " + entry.names + " | `" + entry.signature + "` | " +
                (entry.purpose ? entry.purpose : "") + " |\n";
}

} // namespace

std::string BuiltinReference::markdown() {
    std::string text =
        "# Korscript built-in functions\n"
        "\n"
        "Generated from the registered rows by `tools/korscript/KorscriptReference`; edit the "
        "rows, not this file.\n"
        "\n"
        "Names compare without regard to letter case. An English and a German name (\"/\") are "
        "the same function; names not listed are not offered in the editor's lists, and "
        "outdated ones compile with a warning. In the arguments, \"[...]\" marks those that may "
        "be left out and \"...\" any number more; \"real\" takes any number, \"datetime\" "
        "dates too. A call whose arguments are all constants is evaluated by the compiler "
        "where the function only computes.\n"
        "\n"
        "## Functions\n"
        "\n";
    appendTable(text, functionEntries(), "Name");
    text += "\n## Members of array values\n"
            "\n"
            "Called as `a.name(arguments)`; positions count from 1.\n"
            "\n";
    appendTable(text, memberEntries(), "Member");
    return text;
}
