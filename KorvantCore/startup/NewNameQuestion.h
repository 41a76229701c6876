// The new-name question of a load as the kernel reaches it: a loaded folder whose path names an
// object that is no folder takes another name, which the load proposes and the user confirms or
// changes. The windows' side installs it at the core's start-up; while none is installed (a
// batch host, a model test) the proposal stands.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <optional>
#include <string>

class KORVANT_CORE_API NewNameQuestion {
public:
    virtual ~NewNameQuestion();

    // The name the user chose for the loaded folder named `existing`; none when the user
    // cancelled the load.
    virtual std::optional<std::string> askNewName(const std::string& existing,
                                                  const std::string& proposed) = 0;

    // The installed question, or null.
    static NewNameQuestion* installed();
    // The caller keeps the question alive while it is installed; null removes it.
    static void install(NewNameQuestion* question);
};
