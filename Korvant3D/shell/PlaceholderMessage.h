// Fills the "%" placeholders of a message text in order, one argument after the other; a doubled
// "%" stands for a percent sign of the text itself and is never filled.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <initializer_list>
#include <string>

class KORVANT_3D_API PlaceholderMessage {
public:
    // Replaces the first placeholder at or after `position` by the text (null counts as empty)
    // and sets `position` behind it; doubled "%" passed on the way become single. Nothing for a
    // negative position, and the message unchanged when no placeholder is left.
    static void insert(std::string& message, int& position, const char* text);
    // Every doubled "%" left from `position` on becomes single; the position becomes -1.
    static void finish(std::string& message, int& position);
    // The message with each text in turn, finished.
    static std::string fill(std::string message, std::initializer_list<const char*> texts);
};
