// The prompts of methods as the kernel reaches them: a text to type, one row or several rows of
// a list to choose. The windows' side installs them at the core's start-up; while none are
// installed (a batch host, a model test) nothing is typed and nothing chosen.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>

class List;

class KORVANT_CORE_API MethodPrompts {
public:
    virtual ~MethodPrompts();

    // The typed text (UTF-8); none when cancelled.
    virtual std::optional<std::string> askText(const std::string& prompt) = 0;
    // The number of the chosen row of the list's first column, from 1; 0 for none or cancelled.
    virtual std::int32_t chooseRow(const std::string& prompt, List& list) = 0;
    // The numbers of the chosen rows, in the list's order, into `chosen` from its first row on;
    // nothing when cancelled.
    virtual void chooseRows(const std::string& prompt, List& list, List& chosen) = 0;

    // The installed prompts, or null.
    static MethodPrompts* installed();
    // The caller keeps the prompts alive while they are installed; null removes them.
    static void install(MethodPrompts* prompts);
};
