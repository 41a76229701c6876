// The new-name question of a load in the library's "Replace or Rename Class" dialog, which then
// only renames: a folder cannot take the place of an object that is none.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/startup/NewNameQuestion.h"

#include <cstddef>

class KORVANT_CORE_API NewNameQuestionUI : public NewNameQuestion {
public:
    // The longest name the dialog takes, with its terminating zero.
    static constexpr std::size_t nameCapacity = 50;

    std::optional<std::string> askNewName(const std::string& existing,
                                          const std::string& proposed) override;

    // The question from now on.
    static void install();
};
