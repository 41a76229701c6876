// The report description language: each construct of the fixture table translated into the
// content that it must give, and the table of contents that headings make.
#include "KorvantCore/reports/ReportTranslator.h"

#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/reports/HtmlTextBuffer.h"
#include "KorvantCore/reports/NwHtmlReportEX.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/FileText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

// One entry of the fixture table. The name serves only to tell which case failed; the description
// is the translator's input and the html the exact content expected from it.
struct DescriptionCase {
    std::string name;
    std::string description;
    std::string html;
};

// Reads the fixture line by line, with part telling where the current line belongs. Markers are
// tested before part, so a description or its html can't contain a marker line as text, and lines
// between "@@end" and the next "@@case " are skipped. The lines "@@case x", "a", "b", "@@html",
// "c", "d", "@@end" give the description "a\nb\n" and the html "c\nd".
std::vector<DescriptionCase> descriptionCases() {
    std::istringstream lines(fileText(KORVANT_FIXTURES "/reports/description-cases.txt"));
    std::vector<DescriptionCase> cases;
    std::string line;
    enum { outside, description, html } part = outside;
    std::vector<std::string> htmlLines;
    while (std::getline(lines, line)) {
        if (line.starts_with("@@case ")) {
            // 7 is the length of "@@case " with its blank, so the rest of the line is the name.
            cases.push_back({line.substr(7), {}, {}});
            part = description;
        } else if (line == "@@html") {
            part = html;
            htmlLines.clear();
        } else if (line == "@@end") {
            // Line ends go between the html lines and not after the last. Where the translator
            // ends its content with a line end, the fixture needs an empty line before "@@end":
            // "c" and "" give "c\n".
            for (std::size_t i = 0; i < htmlLines.size(); ++i)
                cases.back().html += (i ? "\n" : "") + htmlLines[i];
            part = outside;
        } else if (part == description) {
            // getline drops the line end, so it is put back; each description line, the last
            // included, reaches the translator terminated.
            cases.back().description += line + "\n";
        } else if (part == html) {
            htmlLines.push_back(line);
        }
    }
    return cases;
}

class ReportTranslatorTest : public ModelTest {
protected:
    struct Translation {
        std::string content;
        std::string contents;
    };
    // Translates a description in a report of its own. The report is deleted before returning, so
    // the loop over the table doesn't fill the model with reports; the two texts come from buffers
    // that are separate from it.
    Translation translate(const std::string& description, int tocLevels = 2) {
        auto* report = add<NwHtmlReportEX>("Report");
        report->setContent(description);
        report->setTocLevels(tocLevels);
        HtmlTextBuffer content;
        HtmlTextBuffer contents;
        ReportTranslator(content, contents).translate(*report);
        Translation result{content.text(), contents.text()};
        delete report;
        return result;
    }
};

TEST_F(ReportTranslatorTest, EveryConstructOfTheTableGivesItsHtml) {
    const std::vector<DescriptionCase> cases = descriptionCases();
    // A fixture that yielded no cases would let the loop below pass without checking anything.
    ASSERT_GT(cases.size(), 40u);
    for (const DescriptionCase& c : cases)
        EXPECT_EQ(translate(c.description).content, c.html) << c.name;
}

TEST_F(ReportTranslatorTest, HeadingsWithinTheLevelsEnterTheContentsAsLinks) {
    // With the default of two levels the third-level heading stays out. The entry of "Title" has
    // no closing tag yet, as the translator leaves the last item open.
    const Translation first = translate("# Title\n### Deep\n");
    EXPECT_EQ(first.contents, "<li><a target=\"_self\" href=\"#headLine1\">Title</a>");
    // B opens a list inside A's still open item; C, back at the first level, closes B's item, that
    // list and A's item before it starts its own.
    const Translation nested = translate("# A\n## B\n# C\n");
    EXPECT_EQ(nested.contents,
              "<li><a target=\"_self\" href=\"#headLine1\">A</a>"
              "<ul class=\"toc2\"><li><a target=\"_self\" href=\"#headLine2\">B</a>"
              "</li>\n</ul>\n</li>\n"
              "<li><a target=\"_self\" href=\"#headLine3\">C</a>");
}

TEST_F(ReportTranslatorTest, AReportIncludedByAnotherNestsInsideItsListAndGetsItsOwnObject) {
    auto* inner = add<NwHtmlReportEX>("Inner");
    inner->setContent("* [@]\n");
    auto* outer = add<NwHtmlReportEX>("Outer");
    // "[Inner, Outer]" translates Inner with Outer as its object, so Inner's "[@]" gives
    // .Model.Outer, in a list nested in the item "x". "[Outer]" asks for the report that is just
    // being translated and gives the error span instead of recursing.
    outer->setContent("* x\n[Inner, Outer]\n[Outer]\n");
    HtmlTextBuffer content;
    HtmlTextBuffer contents;
    ReportTranslator(content, contents).translate(*outer);
    EXPECT_EQ(content.text(),
              "<ul>\n<li>x\n<ul>\n<li>.Model.Outer<br>\n</li>\n</ul>\n<br>\n"
              "<span style=\"color: white; background-color: red\">&nbsp;The report must not "
              "contain itself.&nbsp;</span><br>\n</li>\n</ul>\n");
    // The marks that detect such a cycle must be gone afterwards, for the included report as well
    // as for the one that was refused.
    EXPECT_FALSE(inner->isBeingTranslated());
    EXPECT_FALSE(outer->isBeingTranslated());
    delete outer;
    delete inner;
}

TEST_F(ReportTranslatorTest, AClassDirectiveIncludesEveryObjectOfTheClassInTheLocation) {
    NwObj* proto = add<NwList2D>("Proto");
    place(proto->cloneObject(NwObj::modeDerive), "First");
    place(proto->cloneObject(NwObj::modeDerive), "Second");
    auto* each = add<NwHtmlReportEX>("Each");
    each->setContent("<<>>[@]");
    // Each object's translation ends with its own line end and a blank.
    const Translation derived = translate("[current]\n[Each, Proto*]\n");
    // The first line is the current object, the frame. Of the class only the two placed objects
    // follow, in the order of their placing; Proto itself is not among them.
    EXPECT_EQ(derived.content, ".Model<br>\n.Model.First<br>\n .Model.Second<br>\n <br>\n");
    delete each;
}

TEST_F(ReportTranslatorTest, ObjectsThatTheirReportDeletesAreVisitedToTheEnd) {
    NwObj* proto = add<NwList2D>("Proto");
    place(proto->cloneObject(NwObj::modeDerive), "First");
    place(proto->cloneObject(NwObj::modeDerive), "Second");
    auto* wipe = add<NwHtmlReportEX>("Wipe");
    // The report prints its object's path first and then deletes the object, while the directive
    // is still going through the objects of the class.
    wipe->setContent("[@]\n[@.deleteObject]\n");
    const Translation derived = translate("[Wipe, Proto*]\n");
    EXPECT_EQ(derived.content.find(".Model.First<br>\n"), 0u) << derived.content;
    EXPECT_EQ(frame->findChild("First"), nullptr);
    // Second being gone as well proves that the visit went on after First had been deleted under
    // it.
    EXPECT_EQ(frame->findChild("Second"), nullptr);
    delete wipe;
}

TEST_F(ReportTranslatorTest, ABlockHoldingATableContributesItAndAnObjectValueItsName) {
    add<NwList2D>("Data");
    // The cell holds the characters that HTML reserves, so the search below shows that table cells
    // are escaped.
    ASSERT_EQ(runText(".Model.Data[1,1] := \"R&D <nut>\"\n"), std::vector<std::string>{});
    const std::string content = translate("[Data]\n[=.Model.Data]\n[>=.Model.Data]\n").content;
    const std::size_t first = content.find("<TABLE");
    ASSERT_NE(first, std::string::npos) << content;
    EXPECT_NE(content.find("R&amp;D &lt;nut&gt;"), std::string::npos) << content;
    EXPECT_NE(content.find("<br>\n*.Model.Data<br>\n"), std::string::npos) << content;
    // The search starts one character after the first table, which would otherwise be found again;
    // the content must hold a second one.
    EXPECT_NE(content.find("<TABLE", first + 1), std::string::npos) << content;
}

} // namespace
