// A column layout that an object asks of a list it keeps its data in: per column the required
// data type, the width, the names in both languages and the further types a check accepts. The
// layout formats the list and checks whether a list a user edited still fits it.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <array>
#include <cstdint>
#include <span>

class List;
class TransientObject;

class KORVANT_CORE_API TableColumnSpec {
public:
    // "You may lose data when you reformat the table '%'.\nWould you like to format the table
    // anyway?"
    static constexpr std::uint32_t reformatQuestion = 8379;
    // "Wrong data type for column %: % passed, % expected."
    static constexpr std::uint32_t wrongColumnTypeMessage = 8375;

    struct Row {
        // 1 and up; a negative number describes the entry type of a one-column list.
        std::int32_t column;
        std::uint8_t dataType;
        // Characters; -1 the data type's default width.
        std::int16_t width;
        const char* german;
        const char* english;
        // Further types the check accepts (0: none).
        std::array<std::uint8_t, 3> accepted{};
    };

    // Keeps the list (which must outlive the layout's use) and the rows.
    TableColumnSpec(List* list, std::span<const Row> rows, bool askBeforeReformat = false);

    // The width of a column of the type when its row asks for the default.
    static std::int16_t defaultWidth(std::uint8_t dataType);

    // Whether some column's type is neither the required one nor an accepted one.
    bool hasTypeMismatch() const;
    bool columnTypeAccepted(std::size_t row) const;
    // The first column that does not fit sets 8375 on the result; false when all fit.
    bool reportTypeMismatch(TransientObject& result) const;
    // Formats the list when a column does not fit, or always in mode 2; modes 1 and 2 delete
    // the contents first. A list with data is only reformatted after the user agreed, when the
    // layout asks (without boxes the answer is No). Answers whether it formatted.
    bool applyIfNeeded(int mode);
    // Types, widths and names of the columns as the rows give them.
    void apply();

private:
    std::uint8_t currentType(const Row& row) const;

    List* list_;
    std::span<const Row> rows_;
    bool askBeforeReformat_;
};
