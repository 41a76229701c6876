// One parenthesis level of a query as its rows give it: operand, junction, operand, ... A
// junction is a clause still without children. Used only while building: toTree applies the
// precedence ("and" binds tighter than "or") and hands its items over to the tree.
#pragma once

#include "KorvantCore/attributes/QueryExpression.h"

#include <memory>
#include <vector>

class QueryClause;

class KORVANT_CORE_API InfixExpression : public QueryExpression {
public:
    bool evaluate(NwObj&) override { return false; }
    std::unique_ptr<QueryExpression> toTree(std::unique_ptr<QueryExpression> self) override;

    void appendOperand(std::unique_ptr<QueryExpression> operand);
    void appendJunction(std::unique_ptr<QueryClause> junction);

private:
    std::vector<std::unique_ptr<QueryExpression>> operands_;
    std::vector<std::unique_ptr<QueryClause>> junctions_; // junctions_[i] joins operand i and i+1
};
