// Whether the method editor shows a completion tooltip while the user types a path, and with
// which text. The list of candidates is fetched once per continuous run of typing and then
// narrowed by each character typed.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <functional>
#include <string>

class PathExtensionList;

class KORVANT_CORE_API CompletionTooltip {
public:
    // The candidates for the path before the caret and the length of the partly typed name, or
    // null without candidates.
    using Fetch = std::function<PathExtensionList*(int caret, std::size_t& prefixLength)>;

    enum class Answer {
        none,
        show,
        // The tooltip already shown is to be drawn anew.
        refresh,
    };

    explicit CompletionTooltip(Fetch fetch) : fetch_(std::move(fetch)) {}

    // Called at each keystroke with the caret after it, the character typed and the caret's
    // line (from 1). With type information the text is the single candidate's signature and
    // nameEnd where its name ends in it; without, the text is the name.
    Answer update(int caret, char32_t typed, int line, bool typeInformation, bool tooltipShown,
                  std::string& text, std::size_t& nameEnd);
    // The next keystroke fetches the candidates anew.
    void invalidate() { valid_ = false; }

private:
    Fetch fetch_;
    PathExtensionList* list_ = nullptr;
    std::size_t prefixLength_ = 0;
    int lastCaret_ = -1;
    bool valid_ = false;
};
