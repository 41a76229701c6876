// The merge report: one HTML page for the whole process into which merging and inheritance
// steps write what they changed or could not take over. The page head comes before the first
// text; the report is empty again after reset.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <string_view>

class NwObj;
class ResMessage;

class KORVANT_CORE_API MergeReport {
public:
    // "Some attributes cannot be inherited:" and "Inheritance of '%' was deactivated in %".
    static constexpr std::uint32_t notInheritedHeading = 9303;
    static constexpr std::uint32_t inheritanceDeactivatedLine = 9306;
    static constexpr std::uint32_t windowTitle = 9311;

    // A section of its own titled in an H2 heading (the title is HTML): the page head before
    // the first, a rule between two.
    static void startSection(const char* title);
    // An H3 heading, in red when asked; the page head first when the report is empty.
    static void addHeading(const char* text, bool red);
    static void addHeadingFromResource(std::uint32_t textId, bool red);
    // The message's formatted text in red and a line break; the page head first when the
    // report is empty.
    static void addRedLine(ResMessage message);
    // HTML as it is; the string-table text; the message's formatted text.
    static void append(std::string_view html);
    static void appendResourceText(std::uint32_t textId);
    static void appendMessage(ResMessage message);
    // The text with ampersands, double quotes, less-than and greater-than signs as entities.
    static std::string escapeHtml(const char* text);
    // A link that opens the object's dialog, named by its path, and a line break.
    static std::string objectLink(const NwObj& object);
    // A link that shows the frame, named by the text (HTML as it is) or else by the frame's
    // name.
    static std::string frameLink(const NwObj& frame, const char* text);
    static void appendObjectLine(const NwObj& object);
    static void appendFrameLink(const NwObj& frame, const char* text);
    // The object can no longer inherit the attribute from the origin: under a red heading once
    // for each origin in turn, a line naming the attribute and the object.
    static void reportDeactivatedInheritance(const NwObj& object, const NwObj& origin,
                                             const char* attributeName);
    static const std::string& text();
    static void reset();
    // Shows a report that is not empty in a window of its own, titled "Merge Report" and the
    // folder's name when one is given, each window 10 pixels right of and below the last; then
    // resets it, so that the next merge starts a page of its own.
    static void finish(const NwObj* folder);
};
