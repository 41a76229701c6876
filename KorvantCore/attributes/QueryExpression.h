// A node of the expression tree that an attribute explorer's query table is turned into: a
// condition on one attribute, a junction of nodes, or while building a flat parenthesis level.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <memory>

class NwObj;

class KORVANT_CORE_API QueryExpression {
public:
    virtual ~QueryExpression() = default;
    // Whether the object passes.
    virtual bool evaluate(NwObj& object) = 0;
    // The expression that replaces this one once precedence is applied; conditions and
    // junctions are already trees and answer themselves.
    virtual std::unique_ptr<QueryExpression> toTree(std::unique_ptr<QueryExpression> self) {
        return self;
    }
};
