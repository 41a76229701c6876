// The query of an attribute explorer, built from its query table, and the objects collected by a
// walk for which it holds. Built anew for each fill of the explorer; the first error in the table
// is reported and makes the query unusable for a walk.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <memory>
#include <vector>

class InfixExpression;
class List;
class NwObj;
class ObjLink;
class QueryExpression;

class KORVANT_CORE_API QueryVisitor {
public:
    // Query table columns.
    static constexpr std::int32_t openingColumn = 1;
    static constexpr std::int32_t attributeColumn = 2;
    static constexpr std::int32_t conditionColumn = 3;
    static constexpr std::int32_t valueColumn = 4;
    static constexpr std::int32_t closingColumn = 5;
    static constexpr std::int32_t operatorColumn = 6;

    static constexpr std::uint32_t invalidQueryMessage = 8296;
    static constexpr std::uint32_t tooManyClosingMessage = 8247;
    static constexpr std::uint32_t invalidComparisonMessage = 8509;
    static constexpr std::uint32_t invalidLogicalMessage = 8519;
    static constexpr std::uint32_t attributeMissingMessage = 8644;
    static constexpr std::uint32_t nestedTooDeeplyMessage = 8301;
    // Groups deeper than this are refused: each level costs the building, evaluating and
    // deleting of the query a stack frame.
    static constexpr std::int32_t deepestNesting = 256;

    // How many closing parentheses the last row may have: the fill ignores those too many
    // there, the dialog's Apply reports them.
    enum class LastRow { lenient, strict };

    QueryVisitor(const List& table, NwObj& explorer, LastRow lastRow = LastRow::lenient);
    QueryVisitor(const QueryVisitor&) = delete;
    QueryVisitor& operator=(const QueryVisitor&) = delete;
    ~QueryVisitor();

    // The walks also test the start node and each frame or folder they enter.
    bool visitsFrames() const { return true; }
    // Whether a walk may use the query: the table has rows and no error was reported.
    bool usable() const { return usable_; }
    // Collects the object when the query holds for it; the walk always goes on.
    bool visit(NwObj& object);
    bool evaluate(NwObj& object) const;
    const std::vector<ObjLink*>& collected() const { return collected_; }

private:
    std::unique_ptr<InfixExpression> parseLevel(std::int32_t& row, std::int32_t lastRow,
                                                std::int32_t& pending, std::int32_t depth);
    std::unique_ptr<QueryExpression> readCondition(std::int32_t row);
    void report(std::int32_t row, std::uint32_t error);

    const List& table_;
    NwObj& explorer_;
    bool usable_ = true;
    std::unique_ptr<QueryExpression> tree_;
    std::vector<ObjLink*> collected_;
};
