#include "KorvantCore/attributes/QueryVisitor.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/attributes/InfixExpression.h"
#include "KorvantCore/attributes/QueryAndClause.h"
#include "KorvantCore/attributes/QueryCondition.h"
#include "KorvantCore/attributes/QueryOrClause.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>
#include <string>

namespace {

// The cell's text, or null when it holds no text.
const char* textIn(const List& table, std::int32_t column, std::int32_t row,
                   TransientObject& cell) {
    table.getCell(column, row, cell);
    return cell.getKind() == TransientObject::kindString ? cell.getString() : nullptr;
}

// Parentheses count by the characters of their cell.
std::int32_t parenthesesIn(const List& table, std::int32_t column, std::int32_t row) {
    TransientObject cell;
    const char* text = textIn(table, column, row, cell);
    return text ? static_cast<std::int32_t>(std::strlen(text)) : 0;
}

// Any text starting with "&" counts, but the word must be exactly "and". The tests run left to
// right and stop at the terminator, so short texts are not read past their end.
bool isAnd(const char* text) {
    return text[0] == '&' || ((text[0] | 0x20) == 'a' && (text[1] | 0x20) == 'n' &&
                              (text[2] | 0x20) == 'd' && text[3] == '\0');
}

bool isOr(const char* text) {
    return text[0] == '|' ||
           ((text[0] | 0x20) == 'o' && (text[1] | 0x20) == 'r' && text[2] == '\0');
}

} // namespace

QueryVisitor::QueryVisitor(const List& table, NwObj& explorer, LastRow checked)
    : table_(table), explorer_(explorer) {
    std::int32_t lastRow = table.lastUsedRow();
    if (lastRow < 1) {
        usable_ = false;
        return;
    }
    std::int32_t pending = parenthesesIn(table, openingColumn, 1);
    std::int32_t row = 1;
    std::unique_ptr<InfixExpression> top = parseLevel(row, lastRow, pending, 0);
    // Stopping before the last row means a closing parenthesis ended the outermost level too
    // early. In the last row such a surplus shows only as pending > 0, which counts in strict mode
    // alone.
    if (row < lastRow || (checked == LastRow::strict && pending > 0))
        report(row, tooManyClosingMessage);
    // The raw pointer is taken first because top, the owner, is moved into the very call made on
    // the level.
    InfixExpression* level = top.get();
    tree_ = level->toTree(std::move(top));
}

// Gives back each link that visit obtained from getObjLink.
QueryVisitor::~QueryVisitor() {
    for (ObjLink* link : collected_)
        link->forgetIt();
}

// Without rows there is no tree and nothing holds. After a reported error the tree still exists,
// so callers must ask usable() first.
bool QueryVisitor::evaluate(NwObj& object) const {
    return tree_ && tree_->evaluate(object);
}

bool QueryVisitor::visit(NwObj& object) {
    if (evaluate(object)) {
        if (collected_.size() == collected_.capacity())
            collected_.reserve(collected_.capacity() + collected_.capacity() / 4 + 4);
        collected_.push_back(object.getObjLink());
    }
    return true;
}

// On the way down pending counts openings not yet turned into groups; on return it counts closings
// not yet matched. Take "((a" with one closing in row 1 and "b" with one closing in row 2: two
// nested calls read a, its closing ends the inner group, the middle level goes on with b, and the
// second closing ends that.
std::unique_ptr<InfixExpression> QueryVisitor::parseLevel(std::int32_t& row, std::int32_t lastRow,
                                                          std::int32_t& pending,
                                                          std::int32_t depth) {
    auto level = std::make_unique<InfixExpression>();
    for (;;) {
        std::int32_t closing = 0;
        if (pending > 0 && depth >= deepestNesting) {
            // The openings left are dropped; the report keeps the query from being walked.
            report(row, nestedTooDeeplyMessage);
            pending = 0;
        }
        if (pending <= 0) {
            level->appendOperand(readCondition(row));
            closing = parenthesesIn(table_, closingColumn, row);
        } else {
            --pending;
            std::unique_ptr<InfixExpression> group = parseLevel(row, lastRow, pending, depth + 1);
            level->appendOperand(std::move(group));
            // One of the closings met ends that group; the others end this level too.
            if (--pending > 0)
                return level;
            // A group ended by the table's end returns 0, which the decrement turns into -1; this
            // sets it right before openings are added again.
            pending = 0;
        }
        if (closing > 0) {
            pending = closing;
            return level;
        }
        // Groups still open here end with the table, without an error. The operator cell of the
        // last row is never read.
        if (row >= lastRow) {
            pending = 0;
            return level;
        }
        TransientObject cell;
        const char* junction = textIn(table_, operatorColumn, row, cell);
        if (junction && isAnd(junction)) {
            level->appendJunction(std::make_unique<QueryAndClause>());
        } else {
            // A missing or unknown operator is reported and replaced by "or", so that two operands
            // always have a junction between them.
            if (!junction || !isOr(junction))
                report(row, invalidLogicalMessage);
            level->appendJunction(std::make_unique<QueryOrClause>());
        }
        ++row;
        pending += parenthesesIn(table_, openingColumn, row);
    }
}

// Always yields a condition, even for a faulty row, because the level needs an operand there; code
// 0, "=", stands in for an unknown comparison.
std::unique_ptr<QueryExpression> QueryVisitor::readCondition(std::int32_t row) {
    TransientObject cell;
    const char* operatorText = textIn(table_, conditionColumn, row, cell);
    int code = operatorText ? QueryCondition::codeOf(operatorText) : -1;
    if (code < 0) {
        report(row, invalidComparisonMessage);
        code = 0;
    }
    const char* attribute = textIn(table_, attributeColumn, row, cell);
    if (!attribute || !*attribute)
        report(row, attributeMissingMessage);
    // Copied now, because the next read reuses cell and may invalidate the attribute pointer.
    std::string name = attribute ? attribute : "";
    const char* value = textIn(table_, valueColumn, row, cell);
    // Stays unset when the cell holds no text, which QueryCondition tells apart from an empty
    // text.
    std::optional<std::string> valueText;
    if (value)
        valueText = value;
    return std::make_unique<QueryCondition>(name.c_str(), code, std::move(valueText), &explorer_);
}

void QueryVisitor::report(std::int32_t row, std::uint32_t error) {
    if (!usable_)
        return;
    // Only the first error of a build is told; the query is then not walked.
    usable_ = false;
    const char* name = explorer_.getName();
    ResMessage::loadUtf8With2(invalidQueryMessage, MsgArg::fromString(name ? name : ""),
                              MsgArg::fromInt(row))
        .addResourceString(error)
        .reportErrorUtf8();
}
