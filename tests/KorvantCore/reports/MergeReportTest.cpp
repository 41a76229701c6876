#include "KorvantCore/reports/MergeReport.h"

#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "platform/ui/HtmlWindow.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class MergeReportTest : public ObjectModelTest {
protected:
    void TearDown() override {
        MergeReport::reset();
        ObjectModelTest::TearDown();
    }

    static std::size_t occurrences(const std::string& text, const std::string& part) {
        std::size_t count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1))
            ++count;
        return count;
    }
};

// Lines for one origin stand under one red heading; another origin opens another; the page head
// comes once, before the first text.
TEST_F(MergeReportTest, DeactivatedInheritanceIsListedUnderAHeadingPerOrigin) {
    NwObjFolder* models = folder(root, "Models");
    TestObject* first = object(models, "First");
    TestObject* second = object(models, "Second");
    TestObject* copy = object(models, "Copy");
    MergeReport::reportDeactivatedInheritance(*copy, *first, "Capacity");
    MergeReport::reportDeactivatedInheritance(*copy, *first, "<Length>");
    MergeReport::reportDeactivatedInheritance(*copy, *second, "xDim");
    const std::string& report = MergeReport::text();
    EXPECT_EQ(report.rfind("<!DOCTYPE html>\n<HTML>\n<HEAD>\n<TITLE>Merge Report</TITLE>", 0), 0u);
    EXPECT_EQ(occurrences(report, "<!DOCTYPE"), 1u);
    EXPECT_EQ(occurrences(report,
                          "<H3><font color=#FF0000>Some attributes cannot be inherited:</font>"
                          "</H3>\n"),
              2u);
    const std::string path = copy->getPath().value_or("");
    const std::string link = "<A href=\"opendialog:" + path + "\">" + path + "</A><BR>\n";
    EXPECT_NE(report.find("Inheritance of 'Capacity' was deactivated in " + link),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("Inheritance of '&lt;Length&gt;' was deactivated in "), std::string::npos)
        << "the attribute name is escaped";
    EXPECT_EQ(report.find("'<Length>"), std::string::npos) << "never unescaped";
}

// An object's name from a model file may hold quotes and markup: the link writes its path
// escaped, in the target and in the text, so nothing of it leaves the link.
TEST_F(MergeReportTest, AnObjectLinkWritesItsPathEscaped) {
    NwObjFolder* models = folder(root, "Models");
    TestObject* object = this->object(models, "a&b\"><i>c</i>");
    const std::string path =
        models->getPath().value_or("") + ".a&amp;b&quot;&gt;&lt;i&gt;c&lt;/i&gt;";
    EXPECT_EQ(MergeReport::objectLink(*object),
              "<A href=\"opendialog:" + path + "\">" + path + "</A><BR>\n");
}

// A frame link escapes its target; its text is HTML as given, else the frame's name escaped.
TEST_F(MergeReportTest, AFrameLinkEscapesItsTargetAndTakesItsTextAsGiven) {
    NwObjFolder* models = folder(root, "R&D");
    TestObject* frame = object(models, "<Hall>");
    const std::string target =
        "showobject:" + MergeReport::escapeHtml(frame->getPath().value_or("").c_str());
    EXPECT_NE(target.find("R&amp;D.&lt;Hall&gt;"), std::string::npos) << target;
    EXPECT_EQ(MergeReport::frameLink(*frame, nullptr),
              "<A href=\"" + target + "\">&lt;Hall&gt;</A>");
    EXPECT_EQ(MergeReport::frameLink(*frame, "<b>Hall</b>"),
              "<A href=\"" + target + "\"><b>Hall</b></A>");
    MergeReport::appendFrameLink(*frame, "x");
    MergeReport::appendObjectLine(*frame);
    EXPECT_EQ(MergeReport::text(),
              "<A href=\"" + target + "\">x</A>" + MergeReport::objectLink(*frame));
}

TEST_F(MergeReportTest, ResetEmptiesTheReportAndForgetsTheOrigin) {
    NwObjFolder* models = folder(root, "Models");
    TestObject* origin = object(models, "Origin");
    TestObject* copy = object(models, "Copy");
    MergeReport::reportDeactivatedInheritance(*copy, *origin, "Capacity");
    MergeReport::reset();
    EXPECT_EQ(MergeReport::text(), "");
    MergeReport::reportDeactivatedInheritance(*copy, *origin, "Capacity");
    EXPECT_EQ(occurrences(MergeReport::text(), "Some attributes cannot be inherited:"), 1u)
        << "the same origin opens a heading again after a reset";
}

// Each finished report shows in a window of its own, named after the folder merged into, and
// the next report starts empty: a second merge shows only its own lines.
TEST_F(MergeReportTest, AFinishedReportIsShownOnceAndTheNextStartsEmpty) {
    UiApplication::ensure();
    NwObjFolder* models = folder(root, "Models");
    const std::string title = "Merge Report: Models";
    MergeReport::finish(models);
    EXPECT_EQ(HtmlWindow::shownText(title), "") << "an empty report shows no window";
    for (const char* line : {"First merge", "Second merge"}) {
        SCOPED_TRACE(line);
        MergeReport::addHeading(line, false);
        MergeReport::finish(models);
        EXPECT_EQ(MergeReport::text(), "");
        const std::string shown = HtmlWindow::shownText(title);
        EXPECT_NE(shown.find(line), std::string::npos) << shown;
        EXPECT_EQ(occurrences(shown, "merge"), 1u) << shown;
        EXPECT_TRUE(HtmlWindow::closeByTitle(title));
    }
    MergeReport::addHeading("Unnamed", false);
    MergeReport::finish(nullptr);
    EXPECT_NE(HtmlWindow::shownText("Merge Report").find("Unnamed"), std::string::npos);
    EXPECT_TRUE(HtmlWindow::closeByTitle("Merge Report"));
}

// A report on a library is named after the library in the model's language; the folder's own
// name is shown when the library has none in it.
TEST_F(MergeReportTest, AReportOnALibraryIsNamedInTheModelsLanguage) {
    UiApplication::ensure();
    NwObjFolder* library = folder(root, "BeltsFolder");
    auto info = std::make_unique<LibraryInfo>();
    info->setName("Belts");
    info->setDescription(std::string("About\n$german$Foerderbaender\nText"));
    library->setLibraryInfo(std::move(info));
    const int savedLanguage = Palete::modelLanguageCode();
    struct Case {
        int languageCode;
        const char* title;
    };
    for (const Case& c :
         {Case{10, "Merge Report: Foerderbaender"}, Case{7, "Merge Report: Belts"}}) {
        SCOPED_TRACE(c.languageCode);
        Palete::setModelLanguage(c.languageCode);
        MergeReport::addHeading("Merged", false);
        MergeReport::finish(library);
        EXPECT_NE(HtmlWindow::shownText(c.title).find("Merged"), std::string::npos);
        EXPECT_TRUE(HtmlWindow::closeByTitle(c.title));
    }
    Palete::setModelLanguage(savedLanguage);
}

// Sections of one report share one page head and stand apart by a rule.
TEST_F(MergeReportTest, SectionsShareThePageHeadAndAreSeparatedByRules) {
    MergeReport::startSection("First");
    MergeReport::startSection("Second");
    const std::string& report = MergeReport::text();
    EXPECT_EQ(report.rfind("<!DOCTYPE html>", 0), 0u);
    EXPECT_EQ(occurrences(report, "<!DOCTYPE"), 1u);
    EXPECT_NE(report.find("<BODY>\n<H2>First</H2>\n<HR>\n<H2>Second</H2>\n"), std::string::npos)
        << report;
}

} // namespace
