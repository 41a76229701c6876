// The extended HTML report object: its settings own or shared with its origin, its members, its
// keyword block, its default description, and the page it writes to a file.
#include "KorvantCore/reports/NwHtmlReportEX.h"

#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/reports/ReportPage.h"
#include "KorvantCore/startup/ModelState.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class ReportEXTest : public ModelTest {
protected:
    NwHtmlReportEX* addReport(const char* name = "Report") { return add<NwHtmlReportEX>(name); }
    // The cast is unchecked, so the name must belong to an extended report. If there is no such
    // child, the null pointer passes through and the tests check for it.
    NwHtmlReportEX* reportNamed(const char* name) const {
        return static_cast<NwHtmlReportEX*>(frame->findChild(name));
    }
    // Gives the error text of the call, or an empty text if it worked, so one comparison covers
    // both. That call() answers true only means that the member was carried out; a failure stands
    // in the result as a value of the error kind.
    static std::string call(NwHtmlReportEX& report, const char* member, const char* text) {
        NwObjRequest request(member);
        request.text(text);
        EXPECT_TRUE(request.call(report)) << member;
        const char* error = request.result().getString();
        return request.result().getKind() == TransientObject::kindError && error ? error : "";
    }
    // The process id in the name keeps test processes that run at the same time out of each
    // other's folder.
    fs::path folder = fs::temp_directory_path() / ("korvant-reportex-" + std::to_string(getpid()));
    void SetUp() override {
        ModelTest::SetUp();
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
        ModelTest::TearDown();
    }
    ComputerAccessSwitch access;
};

TEST_F(ReportEXTest, ANewReportOwnsItsSettingsWithTheDefaultStyleAndAnEmptyContent) {
    NwHtmlReportEX* report = addReport();
    // A report created without an origin has nothing to inherit from, so each of its settings
    // counts as its own.
    EXPECT_EQ(report->ownFlags(), NwHtmlReportEX::ownEverything);
    ASSERT_NE(report->style(), nullptr);
    EXPECT_EQ(report->style()->headings().size(), 6u);
    EXPECT_EQ(report->style()->frameColour(), "#2882a0");
    EXPECT_EQ(report->content(), "");
    EXPECT_EQ(report->tocLevels(), 2);
    EXPECT_EQ(report->windowWidth(), 900);
    EXPECT_EQ(report->windowHeight(), 600);
}

TEST_F(ReportEXTest, ContentAndAppendsDropCarriageReturns) {
    NwHtmlReportEX* report = addReport();
    NwObjRequest write("Content");
    // Carriage returns are removed, not turned into line feeds: "a\r\nb\rc" becomes "a\nbc",
    // joining b and c. The three appends then add "d" with a line feed, "e" without one, and the
    // plain text with a backslash before each mark, so that it is not read as formatting.
    ASSERT_TRUE(write.text("a\r\nb\rc").assign(*report));
    EXPECT_EQ(report->content(), "a\nbc");
    EXPECT_EQ(call(*report, "appendLine", "d\r"), "");
    EXPECT_EQ(call(*report, "anhängen", "e"), "");
    EXPECT_EQ(call(*report, "appendPlainText", "# *x* [y]"), "");
    EXPECT_EQ(report->content(), "a\nbcd\ne\\# \\*x\\* \\[y\\]");
    NwObjRequest read("Inhalt");
    ASSERT_TRUE(read.call(*report));
    EXPECT_STREQ(read.result().getString(), report->content().c_str());
    EXPECT_EQ(read.ownership(), 1);
}

TEST_F(ReportEXTest, TocLevelsOutsideOneToFourIsAnErrorAndKeepsTheValue) {
    NwHtmlReportEX* report = addReport();
    auto* derived = static_cast<NwHtmlReportEX*>(report->cloneObject(NwObj::modeDerive));
    NwObjRequest tooMany("TocLevels");
    // assign() answers true although the value is refused, because the attribute exists; the
    // refusal is found in the result.
    ASSERT_TRUE(tooMany.integer(5).assign(*derived));
    EXPECT_EQ(tooMany.result().getKind(), TransientObject::kindError);
    EXPECT_EQ(derived->tocLevels(), 2);
    // A refused value must not set the own bit either. Otherwise the derived report would be cut
    // off from its origin without having received a value.
    EXPECT_FALSE(derived->owns(NwHtmlReportEX::ownTocLevels));
    NwObjRequest four("IvzEbenen");
    ASSERT_TRUE(four.integer(4).assign(*derived));
    EXPECT_EQ(derived->tocLevels(), 4);
    EXPECT_TRUE(derived->owns(NwHtmlReportEX::ownTocLevels));
    EXPECT_EQ(report->tocLevels(), 2);
    // This clone was never placed in the frame, so the test itself has to delete it.
    delete derived;
}

TEST_F(ReportEXTest, ADerivedReportSharesItsOriginsContentUntilItAppendsToItsOwn) {
    NwHtmlReportEX* base = addReport("Base");
    base->setContent("origin\n");
    auto* derived = static_cast<NwHtmlReportEX*>(base->cloneObject(NwObj::modeDerive));
    EXPECT_EQ(derived->ownFlags(), 0);
    EXPECT_TRUE(derived->sharesContentOf(*base));
    base->setContent("changed\n");
    EXPECT_EQ(derived->content(), "changed\n");
    base->setWindowSize(700, 500);
    EXPECT_EQ(derived->windowWidth(), 700);
    // The first append to a shared content starts a new own text instead of copying the origin's:
    // the result is "own", not "changed" followed by "own". The origin keeps its text.
    EXPECT_EQ(call(*derived, "append", "own"), "");
    EXPECT_EQ(derived->content(), "own");
    EXPECT_EQ(base->content(), "changed\n");
    EXPECT_TRUE(derived->owns(NwHtmlReportEX::ownContent));
    delete derived;
}

TEST_F(ReportEXTest, TheModelFileGivesBackTheOwnSettingsAndWritesTheSameText) {
    NwHtmlReportEX* report = addReport();
    report->setContent("# \"Title\" \\ x\n* a\n");
    report->setTocLevels(3);
    report->setWindowSize(640, 480);
    // The content holds quotes, a backslash and line feeds, which must survive being written as a
    // quoted text in the model file. The report is then looked up by name, since the pointer from
    // before the reload does not refer to the object that was read.
    const std::string first = reload();
    const NwHtmlReportEX* read = reportNamed("Report");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->content(), "# \"Title\" \\ x\n* a\n");
    EXPECT_EQ(read->tocLevels(), 3);
    EXPECT_EQ(read->windowWidth(), 640);
    EXPECT_EQ(read->windowHeight(), 480);
    EXPECT_EQ(read->ownFlags(), NwHtmlReportEX::ownEverything);
    ASSERT_NE(read->style(), nullptr);
    for (const char* keyword : {"NwHtmlReportEX", "tocLevels 3", "windowSize 640 480", "content"})
        EXPECT_NE(first.find(keyword), std::string::npos) << keyword;
    // Writing the model that was just read must give the same text again, which shows that reading
    // neither loses nor changes a setting.
    EXPECT_EQ(reload(), first);
}

TEST_F(ReportEXTest, OldKeywordsAreReadAndDropped) {
    addReport();
    reload([](std::string& text) {
        const std::size_t levels = text.find("tocLevels 2");
        // ASSERT leaves only the lambda, not the test, but it keeps replace() from running with an
        // invalid position.
        ASSERT_NE(levels, std::string::npos);
        // 11 is the length of "tocLevels 2". The level 9 put in its place is limited to 4 on
        // reading, whereas assigning a value out of range is an error that keeps the old one.
        text.replace(levels, 11,
                     "autoHeader True simName \"S\" saveDir \"d\" refresh 5 tocLevels 9");
    });
    const NwHtmlReportEX* read = reportNamed("Report");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->tocLevels(), 4);
    EXPECT_EQ(read->content(), "");
}

TEST_F(ReportEXTest, ANewModelFillsAnEmptyContentWithTheDescriptionOfItsLanguage) {
    NwHtmlReportEX* report = addReport();
    const int language = Palete::modelLanguageCode();
    Palete::setModelLanguage(Palete::germanLanguageCode);
    // This notification fills the content only while it is empty, in the model language set at
    // that moment.
    report->notifyAttributeObservers(2);
    Palete::setModelLanguage(language);
    const std::string& text = report->content();
    EXPECT_TRUE(text.starts_with("[!self, Header, *]\n# Allgemeine Informationen\n## Übersicht\n"))
        << text;
    EXPECT_NE(text.find("\n## Senkenstatistik\n[.MaterialFlow.Drain*]\n"), std::string::npos)
        << text;
    EXPECT_TRUE(text.ends_with("Max Mustermann</span>\n"));
    // The former language is back by now, yet the German text stays because the content is no
    // longer empty.
    report->notifyAttributeObservers(2);
    EXPECT_EQ(report->content(), NwHtmlReportEX::defaultDescription(true, ".MaterialFlow.Drain"));
}

TEST_F(ReportEXTest, CloseWithoutWindowIsFalseAndSaveWithoutNameAnError) {
    NwHtmlReportEX* report = addReport();
    NwObjRequest close("close");
    ASSERT_TRUE(close.call(*report));
    EXPECT_FALSE(close.result().getBoolean());
    const std::vector<std::string> lines = runText(".Model.Report.save(\"\")\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("error: save: ")) << lines.back();
    (void)report;
}

TEST_F(ReportEXTest, SavingNeedsAnExistingFolderAndNoFolderAsTheFile) {
    NwHtmlReportEX* report = addReport();
    // A missing folder, a path that is itself a folder and a name of 300 characters all give the
    // same code, so callers cannot tell them apart by it.
    EXPECT_EQ(report->save(u"/no/such/folder/a.htm"), ReportPage::badPathCode);
    EXPECT_EQ(report->save(folder.u16string()), ReportPage::badPathCode);
    EXPECT_EQ(report->save(std::u16string(300, u'a')), ReportPage::badPathCode);
}

TEST_F(ReportEXTest, ASavedPageHasAByteOrderMarkAndNoButtonsLinksOrButtonRoom) {
    NwHtmlReportEX* report = addReport();
    report->setContent("Plain [Report.TocLevels]\n");
    const fs::path file = folder / "report.htm";
    // Saving answers 0 for success and otherwise an error code.
    ASSERT_EQ(report->save(file.u16string()), 0u);
    const std::string page = fileText(file);
    EXPECT_TRUE(page.starts_with("\xEF\xBB\xBF<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"));
    EXPECT_EQ(page.find("<form"), std::string::npos);
    EXPECT_EQ(page.find("href=\"opendialog:"), std::string::npos);
    // The page on screen reserves 34 pixels for its buttons. A saved page has none, so the same
    // style expression must start with 0px instead.
    EXPECT_EQ(page.find("34px + "), std::string::npos);
    EXPECT_NE(page.find(" 0px + "), std::string::npos);
    EXPECT_NE(page.find("<title>.Model.Report</title>"), std::string::npos);
    // The bracketed expression is replaced by its value, here the default of 2 contents levels,
    // and the line end becomes a break.
    EXPECT_NE(page.find("<main tabindex=\"5\">\nPlain 2<br>\n</main>\n</div>\n</body>\n</html>\n"),
              std::string::npos);
}

TEST_F(ReportEXTest, APageWithoutContentsNarrowsItsNavigationColumn) {
    NwHtmlReportEX* report = addReport();
    // With the default of 2 levels a third-level heading is not listed. The contents list stays
    // empty, and the margin shrinks from 15.8em to 11.8em.
    report->setContent("### Too deep\n");
    const std::string page = ReportPage::build(*report, "T", true);
    EXPECT_NE(page.find("<ul id=\"toc\"></ul>\n"), std::string::npos);
    EXPECT_EQ(page.find("15em"), std::string::npos);
    EXPECT_NE(page.find("margin-left: 11.8em;"), std::string::npos);
    EXPECT_NE(page.find("<form id=\"buttons\""), std::string::npos);
    // A second-level heading without a first-level one above it is still listed, wrapped in an
    // otherwise empty first-level item.
    report->setContent("## In\n");
    const std::string listed = ReportPage::build(*report, "T", true);
    EXPECT_NE(listed.find("margin-left: 15.8em;"), std::string::npos);
    EXPECT_NE(listed.find("<li><ul class=\"toc2\"><li><a target=\"_self\" href=\"#headLine1\">"
                          "In</a></li>\n</ul>\n</li>\n</ul>\n</nav>"),
              std::string::npos);
}

TEST_F(ReportEXTest, APageSavedFromItsWindowLosesButtonsDialogLinksAndTitlesButPortionTips) {
    NwHtmlReportEX* report = addReport();
    // Only a dialog link of exactly the generated form, with its target and title, turns into a
    // span; the second one lacks them and stays a link. Titles are removed whatever the case of
    // the attribute name, except on a portion element, which loses its class and keeps its title.
    const std::string shown =
        "<!DOCTYPE html>\n<form id=\"buttons\" method=\"post\">\n<button/></form>\n"
        "<a href=\"opendialog:.Model.A\" target=\"_self\" title=\".Model.A\">A</a> "
        "<a href=\"opendialog:.Model.B\">B</a> <a href=\"https://x\" title=\"web\">w</a>"
        "<div class=\"portion\" title=\"kept\"></div><p TITLE=\"gone\">p</p>";
    const fs::path file = folder / "shown.htm";
    // Given a page text, save() writes that text with the buttons and dialog links taken out
    // instead of building the page anew from the report.
    ASSERT_EQ(ReportPage::save(*report, &shown, file.u16string()), 0u);
    EXPECT_EQ(fileText(file), "\xEF\xBB\xBF<!DOCTYPE html>\n<span>A</span> "
                              "<a href=\"opendialog:.Model.B\">B</a> <a href=\"https://x\">w</a>"
                              "<div title=\"kept\"></div><p>p</p>");
}

TEST_F(ReportEXTest, SavingOutsideTheModelFolderPassesTheComputerAccessCheck) {
    NwHtmlReportEX* report = addReport();
    const std::string path = (folder / "refused.htm").string();
    ComputerAccessSwitch prohibited(true);
    const std::vector<std::string> lines = runText(".Model.Report.save(\"" + path + "\")\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("error: ")) << lines.back();
    EXPECT_FALSE(fs::exists(path));
    // This switch is declared while the first one still exists and has to take over from it, so
    // the same statement now succeeds without output.
    ComputerAccessSwitch allowed(false);
    EXPECT_EQ(runText(".Model.Report.save(\"" + path + "\")\n"), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(path));
    (void)report;
}

TEST_F(ReportEXTest, ADescriptionThatSavesOrShowsItsOwnReportGetsTheContainsItselfError) {
    NwHtmlReportEX* report = addReport();
    const fs::path inner = folder / "inner.htm";
    // Both expressions run while the outer save is translating the description, so each would
    // start the same translation again. Each is refused with a message in the page, and the outer
    // save itself still succeeds.
    report->setContent("[=.Model.Report.save(\"" + inner.string() +
                       "\")]\n[=.Model.Report.show]\n");
    const fs::path outer = folder / "outer.htm";
    ASSERT_EQ(report->save(outer.u16string()), 0u);
    const std::string page = fileText(outer);
    std::size_t refusals = 0;
    for (std::size_t at = page.find("The report must not contain itself."); at != std::string::npos;
         at = page.find("The report must not contain itself.", at + 1))
        ++refusals;
    EXPECT_EQ(refusals, 2u) << page;
    EXPECT_FALSE(fs::exists(inner));
    // The mark that detects the nesting must be cleared afterwards, or each later save would be
    // refused as well.
    EXPECT_FALSE(report->isBeingTranslated());
}

TEST_F(ReportEXTest, AReportThatItsOwnDescriptionDeletesIsTranslatedToTheEndAndThenGoes) {
    NwHtmlReportEX* report = addReport();
    // The deletion is put off until the translation has ended, so the heading behind it still
    // reaches the file. After save() returns, the pointer must not be used again.
    report->setContent("[Report.deleteObject]\n# After\n");
    const fs::path file = folder / "deleted.htm";
    ASSERT_EQ(report->save(file.u16string()), 0u);
    EXPECT_NE(fileText(file).find("<h1 id=\"headLine1\">After</h1>"), std::string::npos);
    EXPECT_EQ(frame->findChild("Report"), nullptr);
}

TEST_F(ReportEXTest, SavingIntoTheModelsOwnFolderIsRefusedWhileTheComputerIsOffLimits) {
    addReport();
    const fs::path model = folder / "m.spp";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // save is tried.
    std::ofstream(model) << "model";
    ModelState::setPath(model, true);
    ComputerAccessSwitch prohibited(true);
    const std::vector<std::string> lines =
        runText(".Model.Report.save(\"" + model.string() + "\")\n");
    // The path is put back before the first ASSERT, which could end the test early and leave it
    // set for the tests that follow.
    ModelState::setPath({}, false);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("error: ")) << lines.back();
    EXPECT_EQ(fileText(model), "model");
}

} // namespace
