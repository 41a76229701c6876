// The prompts of methods in the library's prompt dialogs.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/MethodPrompts.h"

class KORVANT_CORE_API MethodPromptsUI : public MethodPrompts {
public:
    std::optional<std::string> askText(const std::string& prompt) override;
    std::int32_t chooseRow(const std::string& prompt, List& list) override;
    void chooseRows(const std::string& prompt, List& list, List& chosen) override;

    // The prompts from now on.
    static void install();
};
