// The product's HTML help: the help commands of the user interface (contents, index, the page
// of an object class, a keyword search) open pages of the help folder beside the core in the
// desktop's browser. Class names are mapped to the help's topic identifiers, except in a German
// user interface, whose pages carry the class names.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <filesystem>
#include <string>
#include <string_view>

class KORVANT_CORE_API HtmlHelp {
public:
    enum Command : int { contents = 301, index = 302, classTopic = 304, keywordSearch = 313 };
    static constexpr std::uint32_t pageMissingMessage = 8123;
    static constexpr std::uint32_t cannotStartMessage = 8423;

    // The help command with its topic or keyword; false, after saying so, when the page is not
    // installed or nothing could show it. Other commands do nothing.
    static bool show(int command, std::string_view topic);
    // The page the command opens: the topic's page of the help folder, or its start page.
    static std::filesystem::path pageOf(int command, std::string_view topic);
    // The topic identifier of a class name (letter case aside); an unmapped name stays.
    static std::string topicOfClass(std::string_view className);
};
