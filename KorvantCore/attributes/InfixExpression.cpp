/*
 * Turns a flat row of operands and junctions into a clause tree in one pass from left to right.
 * The append methods collect the items; toTree then moves them out, converting each operand it
 * uses by that operand's own toTree, so nested levels are resolved on the way.
 */
#include "KorvantCore/attributes/InfixExpression.h"

#include "KorvantCore/attributes/QueryClause.h"

namespace {

std::unique_ptr<QueryExpression> treeOf(std::unique_ptr<QueryExpression>& operand) {
    // The raw pointer is taken first because the call moves the owner into its argument.
    QueryExpression* expression = operand.get();
    return expression->toTree(std::move(operand));
}

} // namespace

void InfixExpression::appendOperand(std::unique_ptr<QueryExpression> operand) {
    operands_.push_back(std::move(operand));
}

void InfixExpression::appendJunction(std::unique_ptr<QueryClause> junction) {
    junctions_.push_back(std::move(junction));
}

std::unique_ptr<QueryExpression> InfixExpression::toTree(std::unique_ptr<QueryExpression> self) {
    if (operands_.empty())
        return nullptr;
    std::unique_ptr<QueryExpression> first = treeOf(operands_[0]);
    if (operands_.size() == 1 || junctions_.empty())
        return first;
    std::unique_ptr<QueryClause> result = std::move(junctions_[0]);
    result->append(std::move(first));
    result->append(treeOf(operands_[1]));
    // An and-group inside an or-result, still taking the operands joined by "and".
    QueryClause* andGroup = nullptr;
    // Junction i needs operand i + 1, so the loop ends with the shorter list. For "a or b and c or
    // d" the result goes from or(a, b) to or(a, and(b, c)) to or(a, and(b, c), d).
    for (std::size_t i = 1; i < junctions_.size() && i + 1 < operands_.size(); ++i) {
        std::unique_ptr<QueryClause>& junction = junctions_[i];
        std::unique_ptr<QueryExpression> tree = treeOf(operands_[i + 1]);
        if (andGroup && junction->isAnd()) {
            andGroup->append(std::move(tree));
            continue;
        }
        andGroup = nullptr;
        if (junction->isAnd() == result->isAnd()) {
            result->append(std::move(tree));
        } else if (junction->isAnd()) {
            // "and" takes the last operand away from the "or"; the emptied slot is filled by the
            // group below. andGroup stays valid because moving the owner does not move the clause.
            junction->append(std::move(result->lastChild()));
            junction->append(std::move(tree));
            andGroup = junction.get();
            result->lastChild() = std::move(junction);
        } else {
            // "a and b or c": the whole and-result becomes the first child of the new "or".
            junction->append(std::move(result));
            junction->append(std::move(tree));
            result = std::move(junction);
        }
    }
    // As treeOf passes it, self owns this very object, so no member may be used from here on.
    self.reset();
    return result;
}
