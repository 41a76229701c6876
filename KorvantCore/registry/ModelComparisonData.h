// Start-up data of the model comparison, which reads a second model to compare it with the open
// one: the keywords of the model-settings block it reads from the other model (it takes the
// folder behind "RootFolder" and skips the values of the others) and the pool for the texts it
// copies.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/registry/ComparisonTextPool.h"
#include "KorvantCore/registry/KeywordTable.h"

class KORVANT_CORE_API ModelComparisonData {
public:
    static KeywordTable settingsKeywords;
    static ComparisonTextPool& textPool();
};
