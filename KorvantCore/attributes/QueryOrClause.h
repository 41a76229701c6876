/*
 * Makes QueryClause stop at the first child that holds.
 */
#pragma once

#include "KorvantCore/attributes/QueryClause.h"

class KORVANT_CORE_API QueryOrClause : public QueryClause {
public:
    bool isAnd() const override { return false; }
};
