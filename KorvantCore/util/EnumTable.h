// The names of an attribute that takes one of a few named values (a strategy, a mode, a unit):
// a table of rows, each a value and its name, which serves the method language. Reading the
// attribute gives the name, assigning a name sets the value, and the value answers members of
// its own: whether it is set to a name, and the list of all names.
//
// Rows are static data of the class that owns the attribute. A row is named by one text, or,
// like a keyword of the localisation tables, by an English and a German text; such a row shows
// in the model's language and takes either text. Hidden rows stay readable and printable but are
// offered for no choice; an attribute may hide further rows by its holder's state.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <span>
#include <string>

class List;
class MemberTable;
struct MemberAccess;

class KORVANT_CORE_API EnumTable {
public:
    struct Row {
        const char* name;   // the name, or the English text of a bilingual row
        const char* german; // the German text of a bilingual row; null for a plain name
        std::int32_t value;
        bool hidden = false;
    };
    // Whether the holder's state offers the row of the value; asked besides the hidden flag.
    using Offered = bool (*)(const void* holder, std::int32_t value);

    constexpr explicit EnumTable(std::span<const Row> rows) : rows_(rows) {}
    constexpr EnumTable(std::span<const Row> rows, Offered offered, const void* holder)
        : rows_(rows), offered_(offered), holder_(holder) {}

    // The first offered row of that name: a plain name compared as names are, a bilingual row
    // by either text without regard to ASCII case; null when none.
    const Row* rowNamed(const char* name) const;
    // Its value; 0 when no offered row has the name.
    std::int32_t findByName(const char* name) const;
    // The name of the first row, offered or not, of that value, in the model's language; null
    // when none has it.
    const char* nameOf(std::int32_t value) const;
    // The text a choice shows for the value: a bilingual row's in the model's language when the
    // preference "ListboxLang" is set, else in the user interface's; null when no row has it.
    const char* displayNameOf(std::int32_t value) const;
    // The offered rows as a choice lists them, in table order.
    std::int32_t offeredCount() const;
    // The value of the offered row at the position; with no position (-1) the first offered
    // row's, 0 beyond them.
    std::int32_t valueAtChoice(std::int32_t position) const;
    // The position of the first offered row of the value; -1 when none is offered.
    std::int32_t choiceOf(std::int32_t value) const;
    // The text a choice shows at the position; null beyond the offered rows.
    const char* choiceText(std::int32_t position) const;
    // The shown texts of the offered rows separated by ";": a grid column's choices.
    std::string choiceList() const;
    // Sorts rows in place by the texts a choice shows, ascending and without regard to case;
    // rows of equal texts keep their order.
    static void sortByName(std::span<Row> rows);
    // The names of the offered rows in table order into column 1 of the list, rows 1 to n,
    // after emptying it; a list whose first column holds no texts becomes one that does.
    void putNamesInto(List& list) const;

    // The method language's read of the attribute that holds `value`: without a member behind
    // it the name (empty for a value no row has); with one, that member of the value, whose
    // arguments are checked first. False, nothing changed, for a member the value lacks.
    bool accessAttribute(std::int32_t value, MemberAccess& request) const;
    // The value a method assigns by name: 8049 for an assignment to a member behind the
    // attribute, 8634 for a name no offered row has; 0 in both cases, with the error in the
    // request's result.
    std::int32_t assignFromName(MemberAccess& request) const;

    // The members every enumerated value answers.
    static MemberTable members;

private:
    // The offered row at the position of a choice; null beyond them.
    const Row* offeredAt(std::int32_t position) const;
    bool isOffered(const Row& row) const {
        return !row.hidden && (!offered_ || offered_(holder_, row.value));
    }

    std::span<const Row> rows_;
    Offered offered_ = nullptr;
    const void* holder_ = nullptr;
};
