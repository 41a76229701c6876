/*
 * Compares the page path that HtmlHelp works out for a command and topic with the expected file in
 * the core's help folder, without opening anything.
 */
#include "KorvantCore/util/HtmlHelp.h"

#include "KorvantCore/startup/CoreStartUp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(HtmlHelp, ATopicOpensItsPageOfTheHelpFolderAndTheOtherCommandsTheStartPage) {
    const std::filesystem::path folder = CoreStartUp::coreFolder() / "Help";
    struct Case {
        int command;
        const char* topic;
        const char* page;
    };
    // A topic's page usually bears its name, but some topics lead to a differently named page. The
    // keyword search ignores its topic: "Buffer" gives the start page there, not Buffer.html.
    const Case cases[] = {
        {HtmlHelp::classTopic, "Buffer", "Buffer.html"},
        {HtmlHelp::classTopic, "palete", "keine.html"},
        {HtmlHelp::classTopic, "NwToolbar", "keine.html"},
        {HtmlHelp::classTopic, "GaOptimization", "idGaControl.html"},
        {HtmlHelp::classTopic, "IconEditor", "IconEditor.html"},
        // A topic that names its page already is taken as it is.
        {HtmlHelp::classTopic, "::/Network.html", "Network.html"},
        {HtmlHelp::contents, "", "index.html"},
        {HtmlHelp::index, "", "index.html"},
        {HtmlHelp::keywordSearch, "Buffer", "index.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HtmlHelp::pageOf(c.command, c.topic), folder / c.page) << c.topic;
}

TEST(HtmlHelp, AnotherCommandOpensNothing) {
    EXPECT_FALSE(HtmlHelp::show(305, "Buffer"));
}

} // namespace
