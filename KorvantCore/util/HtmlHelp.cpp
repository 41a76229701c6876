#include "KorvantCore/util/HtmlHelp.h"

#include "KorvantCore/startup/CoreStartUp.h"
#include "KorvantCore/startup/LanguageResources.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/DesktopBrowser.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <system_error>
#include <utility>

namespace {

// The classes whose topics the help names apart from their class names.
constexpr std::array<std::pair<std::string_view, std::string_view>, 3> classTopics = {{
    {"Palete", "keine"},
    {"NwToolbar", "keine"},
    {"GaOptimization", "idGaControl"},
}};
constexpr std::string_view topicPrefix = "::/";
// The German user interface.
constexpr int germanIdentifier = 1031;

std::filesystem::path helpFolder() {
    return CoreStartUp::coreFolder() / "Help";
}

} // namespace

std::string HtmlHelp::topicOfClass(std::string_view className) {
    const std::string name(className);
    for (const auto& [known, topic] : classTopics)
        if (compareNamesNoCase(std::string(known).c_str(), name.c_str()) == 0)
            return std::string(topic);
    return name;
}

std::filesystem::path HtmlHelp::pageOf(int command, std::string_view topic) {
    if (command != classTopic || topic.empty())
        return helpFolder() / "index.html";
    std::string page(topic);
    if (page.starts_with(topicPrefix))
        return helpFolder() / page.substr(topicPrefix.size());
    if (LanguageResources::uiLanguage() != germanIdentifier)
        page = topicOfClass(page);
    return helpFolder() / (page + ".html");
}

bool HtmlHelp::show(int command, std::string_view topic) {
    if (command != contents && command != index && command != classTopic &&
        command != keywordSearch)
        return false;
    const std::filesystem::path page = pageOf(command, topic);
    std::error_code error;
    if (!std::filesystem::is_regular_file(page, error)) {
        ResMessage::loadUtf8With1(pageMissingMessage, MsgArg::fromString(page.string().c_str()))
            .showErrorUtf8();
        return false;
    }
    if (!DesktopBrowser::open("file://" + page.string())) {
        ResMessage::loadUtf8(cannotStartMessage).showErrorUtf8();
        return false;
    }
    return true;
}
