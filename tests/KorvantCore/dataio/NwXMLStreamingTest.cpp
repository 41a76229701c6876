// The XML interface without a document in memory: files written element by element, and files
// streamed into calls of a method or into a table, restricted by the context path.
#include "KorvantCore/dataio/NwXML.h"
#include "KorvantCore/dataio/XmlSaxImport.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/Interpreter.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ComputerAccessSwitch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Lines = std::vector<std::string>;

// Binary mode keeps line ends and the byte order mark as they stand on disk, so expected files can
// be compared byte by byte. A file that can't be opened gives an empty string, not an error.
std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What openWrite and close leave in the file even when no element was written: the three bytes of
// the UTF-8 byte order mark, then the XML declaration and a line feed. The expected file contents
// below are built on it.
const std::string declaration =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";

class NwXMLStreamingTest : public ModelTest {
protected:
    // Points the interface at out.xml for the writing tests. Tests that read call usePlant
    // afterwards, or set a file name of their own, which replaces this one.
    void SetUp() override {
        ModelTest::SetUp();
        xml = add<NwXML>("X");
        xml->setFileName(output().string());
    }
    fs::path output() const { return files.path() / "out.xml"; }
    // Works on a copy in the test's own folder, so the shared fixture stays untouched whatever a
    // test does with the file name.
    void usePlant() {
        const fs::path copy = files.path() / "plant.xml";
        fs::copy_file(fs::path(KORVANT_FIXTURES) / "xml" / "plant.xml", copy,
                      fs::copy_options::overwrite_existing);
        xml->setFileName(copy.string());
    }
    // The import method prints what it is handed.
    void importIntoPrintingMethod(const char* body = "") {
        // Each element gives one line of level, name, value in angle brackets and number of
        // attributes: "2 station <Drill 1> 1" is a station at level 2 with one attribute. The body
        // is appended after the print, so an element's line appears even if the body then fails or
        // deletes something. Its lines must end with a line feed.
        const std::string source =
            std::string("param Level: integer, LocalName: string, Value: string, AttrTbl: table\n"
                        "print to_str(Level) + \" \" + LocalName + \" <\" + Value + \"> \" + "
                        "to_str(AttrTbl.yDim)\n") +
            body;
        add<Method>("Take")->core().setSource(source.c_str());
        runText(".Model.X.ImportMethod := \"Take\"");
    }

    // A raw pointer to the interface in the model. A script that runs deleteObject on it leaves
    // the pointer dangling, so such a test must not use it afterwards.
    NwXML* xml = nullptr;
    ComputerAccessSwitch computerAccess;
};

// The values of the elements as the import hands them on.
std::vector<std::string> importedValues(const std::string& document) {
    std::vector<std::string> values;
    // The empty context hands on every element. EXPECT_TRUE is needed here because the ASSERT
    // macros return without a value, which a function with a result doesn't allow.
    EXPECT_TRUE(XmlSaxImport("", [&](const XmlSaxImport::Element& element) {
                    values.push_back(element.value);
                    return true;
                }).run(document, ""));
    return values;
}

// A parser may deliver one text in several pieces, for example around an entity or a comment, and
// the pieces must be joined: "x", a comment and "y" give "xy". Text of white space alone counts as
// empty, and the line break after a child adds nothing to the parent's value. Parents come before
// their children, hence {"", "1"}.
TEST(XmlSaxImport, TextCutByTheParserIsHandedOnWhole) {
    std::string umlauts;
    // Two bytes per character make 400 bytes, so a cut in the middle of a character would show as
    // well.
    for (int i = 0; i < 200; ++i)
        umlauts += "\xC3\xA4";
    const struct {
        std::string document;
        std::vector<std::string> values;
    } cases[] = {
        {"<a>Tom &amp; Jerry</a>", {"Tom & Jerry"}},
        {"<a>" + umlauts + "</a>", {umlauts}},
        {"<!DOCTYPE a [<!ENTITY e \"Gear\">]><a>1 &e; 2</a>", {"1 Gear 2"}},
        {"<a>x<!-- note -->y<b> </b></a>", {"xy", ""}},
        {"<a><b>1</b>\n  </a>", {"", "1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(importedValues(c.document), c.values) << c.document;
}

TEST_F(NwXMLStreamingTest, AnImportLoadsNoExternalEntityAndRefusesOneThatGrowsWithoutEnd) {
    importIntoPrintingMethod();
    for (const char* name : {"external-entity.xml", "entity-bomb.xml"}) {
        const fs::path copy = files.path() / name;
        fs::copy_file(fs::path(KORVANT_FIXTURES) / "xml" / name, copy,
                      fs::copy_options::overwrite_existing);
        // The text file lies next to the copied document, so the search for its words below
        // doesn't pass merely because there was no such file in the folder.
        fs::copy_file(fs::path(KORVANT_FIXTURES) / "xml" / "secret.txt",
                      files.path() / "secret.txt", fs::copy_options::overwrite_existing);
        xml->setFileName(copy.string());
        const Lines lines = runText("print .Model.X.openRead");
        for (const std::string& line : lines)
            EXPECT_EQ(line.find("top secret"), std::string::npos) << name;
        ASSERT_FALSE(lines.empty());
        // The print runs after openRead returns, so its answer is the last line. The comparison
        // goes through std::string because name is a plain pointer, and == on two pointers would
        // compare addresses.
        EXPECT_EQ(lines.back(), name == std::string("entity-bomb.xml") ? "false" : "true");
    }
}

// The method is removed together with its frame while it is being called. The import has to notice
// this after "1 line", hand on no station and answer false.
TEST_F(NwXMLStreamingTest, AMethodThatDeletesItsFrameEndsTheImport) {
    usePlant();
    auto* cell = add<Network>("Cell");
    Method* take = namedBlock<Method>("Take");
    take->setPosition(0, 0, false, true);
    ASSERT_TRUE(cell->insertChild(take, false));
    take->core().setSource(
        "param Level: integer, LocalName: string, Value: string, AttrTbl: table\n"
        "print to_str(Level) + \" \" + LocalName\n"
        "if Level = 1\n  .Model.Cell.deleteObject\nend\n");
    runText(".Model.X.ImportMethod := \".Model.Cell.Take\"");
    const Lines lines = runText("print .Model.X.openRead");
    EXPECT_EQ(lines, (Lines{"0 plant", "1 line", "false"}));
    EXPECT_EQ(frame->findChild("Cell"), nullptr);
}

// A start tag waits until the next call settles it, which is why addAttribute can follow
// startElement. Here writeElement first puts out <a x="1"> and then b, indented by two spaces as a
// child of a.
TEST_F(NwXMLStreamingTest, ElementsAreWrittenWithTheirAttributesAndValuesIndented) {
    EXPECT_EQ(runText("print .Model.X.openWrite\n"
                      "print .Model.X.startElement(\"a\")\n"
                      "print .Model.X.addAttribute(\"x\", \"1\")\n"
                      "print .Model.X.writeElement(\"b\", \"2\")\n"
                      "print .Model.X.endElement\n"
                      "print .Model.X.close"),
              (Lines{"true", "true", "true", "true", "true", "true"}));
    EXPECT_EQ(fileBytes(output()), declaration + "<a x=\"1\">\n  <b>2</b>\n</a>\n");
}

// The message comes before "true" because it is issued during the call, while the answer is
// printed after it.
TEST_F(NwXMLStreamingTest, EndingMoreElementsThanWereStartedIsReportedButAnswersTrue) {
    EXPECT_EQ(runText(".Model.X.openWrite\nprint .Model.X.endElement\n.Model.X.close"),
              (Lines{"writeEndElement: too many calls for 'endElement'", "true"}));
}

// startElement answers true as soon as the element is waiting, which doesn't mean that it has
// reached the file. Closing drops the waiting element instead of writing it.
TEST_F(NwXMLStreamingTest, APendingElementThatNoCallFollowsIsNotWritten) {
    EXPECT_EQ(runText(".Model.X.openWrite\nprint .Model.X.startElement(\"a\")\n.Model.X.close"),
              Lines{"true"});
    EXPECT_EQ(fileBytes(output()), declaration);
}

// writeProcessing doesn't put out the waiting start tag, so the instruction lands in front of <a>.
// An empty value gives the short form <b/>. After close there is no writer, and the answer is
// false.
TEST_F(NwXMLStreamingTest, AnInstructionComesBeforeTheStartTagThatStillWaits) {
    EXPECT_EQ(runText(".Model.X.openWrite\n"
                      ".Model.X.startElement(\"a\")\n"
                      "print .Model.X.writeProcessing(\"stock\", \"version=2\")\n"
                      ".Model.X.writeElement(\"b\", \"\")\n"
                      ".Model.X.endElement\n"
                      ".Model.X.close\n"
                      "print .Model.X.writeProcessing(\"late\", \"\")"),
              (Lines{"true", "false"}));
    EXPECT_EQ(fileBytes(output()), declaration + "<?stock version=2?>\n<a>\n  <b/>\n</a>\n");
}

// The first file is closed while "a" is still open, and "lost" is added while no file is open.
// Neither may reach the second file: c carries no attribute, and both endElement calls there find
// nothing to end. Only the second of them prints its answer, hence two messages but one "true"
// after them.
TEST_F(NwXMLStreamingTest, ANewWriterStartsWithoutOpenElementsOrWaitingAttributes) {
    EXPECT_EQ(runText(".Model.X.openWrite\n"
                      ".Model.X.startElement(\"a\")\n"
                      ".Model.X.startElement(\"b\")\n"
                      ".Model.X.endElement\n"
                      ".Model.X.close\n"
                      "print .Model.X.addAttribute(\"lost\", \"1\")\n"
                      ".Model.X.openWrite\n"
                      ".Model.X.writeElement(\"c\", \"3\")\n"
                      ".Model.X.endElement\n"
                      "print .Model.X.endElement\n"
                      ".Model.X.close"),
              (Lines{"true", "writeEndElement: too many calls for 'endElement'",
                     "writeEndElement: too many calls for 'endElement'", "true"}));
    EXPECT_EQ(fileBytes(output()), declaration + "<c>3</c>\n");
}

// An attribute may be given before its element, but the same name twice is refused at once. The
// element name is checked later, when the start tag is due to be written: startElement("1a") still
// answers true, and endElement reports the bad name.
TEST_F(NwXMLStreamingTest, NamesAndTextsThatXmlCannotHoldAreRefused) {
    EXPECT_EQ(runText(".Model.X.openWrite\n"
                      "print .Model.X.addAttribute(\"x\", \"1\")\n"
                      "print .Model.X.addAttribute(\"x\", \"2\")\n"
                      "print .Model.X.startElement(\"1a\")\n"
                      "print .Model.X.endElement\n"
                      ".Model.X.close"),
              (Lines{"true",
                     "addAttribute: couldn't set the attribute \"x\": the element has that "
                     "attribute already",
                     "false", "true",
                     "writeLastElement: couldn't start the element \"1a\": \"1a\" is not a valid "
                     "XML name",
                     "false"}));
    EXPECT_EQ(fileBytes(output()), declaration);
}

// startElement("b") has to write the waiting "1a" first and answers false because that fails, yet
// b itself is kept and written. The open elements are then a and b, so two endElement calls
// succeed and the third is one too many.
TEST_F(NwXMLStreamingTest, AnElementWhoseStartTagFailedIsNotEndedLater) {
    EXPECT_EQ(runText(".Model.X.openWrite\n"
                      ".Model.X.startElement(\"a\")\n"
                      ".Model.X.startElement(\"1a\")\n"
                      "print .Model.X.startElement(\"b\")\n"
                      "print .Model.X.endElement\n"
                      "print .Model.X.endElement\n"
                      "print .Model.X.endElement\n"
                      ".Model.X.close"),
              (Lines{"writeLastElement: couldn't start the element \"1a\": \"1a\" is not a valid "
                     "XML name",
                     "false", "true", "true", "writeEndElement: too many calls for 'endElement'",
                     "true"}));
    EXPECT_EQ(fileBytes(output()), declaration + "<a>\n  <b/>\n</a>\n");
}

TEST_F(NwXMLStreamingTest, WritingNeedsComputerAccess) {
    // This setting belongs to the Interpreter class and not to one model, so it would outlast the
    // test unless it is put back.
    Interpreter::setComputerAccessProhibited(true);
    const Lines lines = runText("print .Model.X.openWrite");
    ASSERT_FALSE(lines.empty());
    // rfind with position 0 can match only at the start of the line, so this tests for a prefix.
    EXPECT_EQ(lines.back().rfind("error: ", 0), 0u) << lines.back();
    EXPECT_FALSE(fs::exists(output()));
}

TEST_F(NwXMLStreamingTest, AFileOutsideTheModelsFolderIsReadOnlyWithComputerAccess) {
    usePlant();
    importIntoPrintingMethod();
    Interpreter::setComputerAccessProhibited(true);
    const Lines lines = runText("print .Model.X.openRead");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("error: ", 0), 0u) << lines.back();
    // The refusal must come before the first element is handed on, so not even the root's line may
    // appear.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "0 plant <> 1"), 0);
}

// Levels count from 0 at the root, and elements arrive in document order. A value is already
// complete when the call is made, although the children follow later.
TEST_F(NwXMLStreamingTest, TheMethodIsCalledForEveryElementBeforeItsChildren) {
    usePlant();
    importIntoPrintingMethod();
    EXPECT_EQ(runText("print .Model.X.openRead"),
              (Lines{"0 plant <> 1", "1 line <> 1", "2 station <Drill 1> 1", "2 station <Press> 0",
                     "1 line <> 1", "2 buffer <> 0", "3 station <Hidden> 0",
                     "1 station <Outside> 0", "true"}));
}

// An element is handed on if it matches the path from the root or lies below a match, as the
// stations and the buffer do here. Levels still count from the document's root, so the first line
// has level 1. A leading or doubled slash makes no difference.
TEST_F(NwXMLStreamingTest, TheContextRestrictsTheElementsHandedOn) {
    usePlant();
    importIntoPrintingMethod();
    const Lines lines{"1 line <> 1", "2 station <Drill 1> 1", "2 station <Press> 0",
                      "1 line <> 1", "2 buffer <> 0",         "3 station <Hidden> 0",
                      "true"};
    for (const char* context : {"plant/line", "/plant/line", "plant//line"}) {
        xml->setContext(context);
        EXPECT_EQ(runText("print .Model.X.openRead"), lines) << context;
    }
    // Matches only a station directly below plant; those inside a line are left out.
    xml->setContext("plant/station");
    EXPECT_EQ(runText("print .Model.X.openRead"), (Lines{"1 station <Outside> 0", "true"}));
    // A slash at the end leaves an empty last part, as contextParts shows below. No element
    // matches it, so nothing is handed on, but the read still succeeds.
    xml->setContext("plant/");
    EXPECT_EQ(runText("print .Model.X.openRead"), Lines{"true"});
    EXPECT_EQ(XmlSaxImport::contextParts("/a//b/"), (std::vector<std::string>{"a", "b", ""}));
}

// The division by zero first happens at "Drill 1". Press is at level 2 too and would fail the same
// way, so exactly one error message shows that the import went no further.
TEST_F(NwXMLStreamingTest, AnErrorInTheMethodStopsTheImportAtItsElement) {
    usePlant();
    importIntoPrintingMethod("if Level = 2\n  var z: integer := 0\n  print 1 / z\nend\n");
    const Lines lines = runText("print .Model.X.openRead");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 3),
              (Lines{"0 plant <> 1", "1 line <> 1", "2 station <Drill 1> 1"}));
    EXPECT_EQ(lines.back(), "false");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) {
                                return line.rfind("Error in XML control 'Take' of object 'X': ",
                                                  0) == 0;
                            }),
              1);
}

// Here the object that runs the import disappears during its own openRead. The call must still
// return to the script with false, without handing on the first station.
TEST_F(NwXMLStreamingTest, AMethodThatDeletesTheInterfaceEndsTheImport) {
    usePlant();
    importIntoPrintingMethod("if Level = 1\n  .Model.X.deleteObject\nend\n");
    const Lines lines = runText("print .Model.X.openRead");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 2), (Lines{"0 plant <> 1", "1 line <> 1"}));
    EXPECT_EQ(lines.back(), "false");
    EXPECT_EQ(frame->findChild("X"), nullptr);
    xml = nullptr;
}

// Cells are addressed as [column, row]. Each row holds the element's name in column 1, its value
// in column 2, a table of attributes in column 3 and a table of children in column 4. So lines[4,
// 2][4, 1][2, 1] goes from the second line to its buffer and on to the station inside, whose value
// is "Hidden".
TEST_F(NwXMLStreamingTest, AnImportIntoATableNestsTheChildrenRows) {
    usePlant();
    auto* table = add<NwList2D>("Rows");
    runText(".Model.X.ImportTable := \"Rows\"");
    // Setting ImportTable alone must switch the read mode; otherwise openRead would look for a
    // method and not fill the table.
    ASSERT_EQ(xml->readMode(), NwXML::readsTable);
    EXPECT_EQ(
        runText("print .Model.X.openRead\n"
                "var t := .Model.Rows\n"
                "print to_str(t.yDim) + \" \" + t[1, 1] + \" \" + t[3, 1][2, 1]\n"
                "var lines := t[4, 1]\n"
                "print to_str(lines.yDim) + \" \" + lines[1, 1] + lines[1, 2] + lines[1, 3]\n"
                "var stations := lines[4, 1]\n"
                "print stations[1, 1] + \"=\" + stations[2, 1] + \" \" + stations[2, 2]\n"
                "print lines[4, 2][4, 1][2, 1]"),
        (Lines{"true", "1 plant Nord", "3 linelinestation", "station=Drill 1 Press", "Hidden"}));
    EXPECT_STREQ(table->list()->name(), "Node List");
}

// Neither an import method nor a table was set, so the message quotes an empty name. It has to be
// the first line, and openRead then answers false.
TEST_F(NwXMLStreamingTest, AMissingDestinationIsReportedBeforeTheFileIsRead) {
    usePlant();
    const Lines lines = runText("print .Model.X.openRead");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "The Callback Method '' specified in the object '.Model.X' does not "
                             "exist.");
    EXPECT_EQ(lines.back(), "false");
}

} // namespace
