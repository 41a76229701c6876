// The XML interface in a running model: documents opened, created, written and removed, the
// context node and the selection moved by queries, nodes read one by one and into node tables,
// nodes built, replaced and deleted from tables, the computer-access check, inheritance and the
// keyword block.
#include "KorvantCore/dataio/NwXML.h"

#include "KorvantCore/dataio/XmlNodeTable.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The originals stay untouched when a test goes through useFixture, which copies them first. The
// computer-access test names one in place because it needs a file outside the test's folder.
const fs::path fixtures = fs::path(KORVANT_FIXTURES) / "xml";

// Binary mode keeps line ends and the byte order mark as they are on disk, so a comparison sees
// the exact bytes. A file that cannot be opened reads as an empty string, not as an error.
std::string bytesOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Lines = std::vector<std::string>;

// The error stream's text while it stands.
class ErrorStreamRecorder {
public:
    // The initialiser of old_ already uses text_, so text_ has to be declared before old_: members
    // are built in the order of their declaration. The rdbuf call installs the new buffer and
    // returns the previous one in a single step.
    ErrorStreamRecorder() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
    // The destructor body runs before the members are destroyed, so std::cerr has its own buffer
    // back by the time text_ goes away.
    ~ErrorStreamRecorder() { std::cerr.rdbuf(old_); }
    std::string text() const { return text_.str(); }

private:
    std::ostringstream text_;
    std::streambuf* old_;
};

class NwXMLTest : public ModelTest {
protected:
    // The base sets up the model first, since add needs it. The name X is what scripts in these
    // tests address as .Model.X.
    void SetUp() override {
        ModelTest::SetUp();
        xml = add<NwXML>("X");
    }
    // A copy of the fixture in the test's folder, named by the interface.
    void useFixture(const char* name) {
        // The copy lands in the test's own folder, so a test may write to it or remove it.
        // Overwriting lets one test ask for the same fixture twice.
        const fs::path copy = files.path() / name;
        fs::copy_file(fixtures / name, copy, fs::copy_options::overwrite_existing);
        xml->setFileName(copy.string());
    }
    // Only a path: nothing exists there until a test or the interface writes it.
    fs::path written() const { return files.path() / "written.xml"; }

    // Points at the object made in SetUp. After a reload, tests look the object up again with
    // frame->findChild instead of using this pointer.
    NwXML* xml = nullptr;
    ComputerAccessSwitch computerAccess;
};

// The own flags decide where a value comes from: a set bit means the object's own value, a clear
// bit means the origin's value is read at the time of asking.
TEST_F(NwXMLTest, ANewObjectOwnsItsValuesAndADerivedOneFollowsItsOrigin) {
    EXPECT_EQ(xml->fileName(), "Vantrix.xml");
    EXPECT_EQ(xml->readMode(), NwXML::readsMethod);
    EXPECT_EQ(xml->ownFlags(), NwXML::ownEverything);
    // This clone is never placed in the model, so the test holds it. It is destroyed at the end of
    // the test body, before the fixture takes the model and its origin down.
    std::unique_ptr<NwXML> derived(static_cast<NwXML*>(xml->cloneObject(NwObj::modeDerive)));
    EXPECT_EQ(derived->ownFlags(), 0);
    xml->setFileName("other.xml");
    xml->setContext("a/b");
    EXPECT_EQ(derived->fileName(), "other.xml");
    EXPECT_EQ(derived->context(), "a/b");
    // Setting a value on the derived object sets just that value's flag. The later change to
    // third.xml therefore no longer shows, while the context would still follow the origin.
    derived->setFileName("own.xml");
    xml->setFileName("third.xml");
    EXPECT_EQ(derived->fileName(), "own.xml");
    EXPECT_EQ(derived->ownFlags(), NwXML::ownFilename);
}

// Duplicating keeps the flags of the object copied: a derived object with flags 0 gives a copy
// with flags 0, and an owner of everything gives another owner of everything.
TEST_F(NwXMLTest, ADuplicateKeepsTheImportModeWithItsDestination) {
    std::unique_ptr<NwXML> derived(static_cast<NwXML*>(xml->cloneObject(NwObj::modeDerive)));
    std::unique_ptr<NwXML> copy(static_cast<NwXML*>(derived->cloneObject(NwObj::modeDuplicate)));
    EXPECT_EQ(copy->ownFlags(), 0);
    std::unique_ptr<NwXML> ownCopy(static_cast<NwXML*>(xml->cloneObject(NwObj::modeDuplicate)));
    EXPECT_EQ(ownCopy->ownFlags(), NwXML::ownEverything);
}

// The exception to copying flags unchanged: an object owning the destination but not the read mode
// yields a duplicate owning both, so the pair stays together.
TEST_F(NwXMLTest, ADuplicateOwnsBothImportValuesWhenItsOriginOwnedTheDestination) {
    add<Method>("Loader");
    runText(".Model.X.ImportMethod := \"Loader\"");
    auto* derived = static_cast<NwXML*>(xml->cloneObject(NwObj::modeDerive));
    // Scripts reach the clone through the model, so it has to be placed there under a name. No
    // unique_ptr holds it here, unlike the clones that stay outside the model.
    place(derived, "Y");
    EXPECT_EQ(runText(".Model.Y.ImportMethod := \"Loader\""), Lines{});
    // The mask leaves out the file name and context flags. Assigning the method gave Y its own
    // destination, yet the read mode is still inherited.
    EXPECT_EQ(derived->ownFlags() & (NwXML::ownReadMode | NwXML::ownReadDestination),
              NwXML::ownReadDestination);
    std::unique_ptr<NwXML> copy(static_cast<NwXML*>(derived->cloneObject(NwObj::modeDuplicate)));
    // Compared without a mask, so this also proves that the copy did not gain a file name or
    // context of its own.
    EXPECT_EQ(copy->ownFlags(), NwXML::ownReadMode | NwXML::ownReadDestination);
}

// A refused assignment must leave the destination as it was, which is void here, and the message
// begins with the name that was given.
TEST_F(NwXMLTest, TheMethodAndTableDestinationsMustNameAMethodAndATable) {
    const Lines lines = runText(".Model.X.ImportMethod := \"nothing\"");
    // back() on an empty vector is undefined, so the test stops here if the script printed
    // nothing.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "error: nothing: No valid method specified.");
    EXPECT_TRUE(xml->readDestination().isVoid());
    // Zeroed beforehand so that the bit test below starts from a known state. The test looks at
    // the first word alone.
    std::uint64_t controls[2] = {};
    xml->getControlsState(controls);
    EXPECT_EQ(controls[0] & NwXML::importMethodControlInUse, 0u);
    // Void has no name to show, so the place before the second colon stays blank in the expected
    // text.
    EXPECT_EQ(runText(".Model.X.ImportMethod := void").back(),
              "error: : No valid method specified.");
    EXPECT_EQ(runText(".Model.X.ImportTable := \"nothing\"").back(),
              "error: nothing: No valid table specified.");
    EXPECT_EQ(runText("print .Model.X.ImportTable = void\nprint .Model.X.ImportMethod = void"),
              (Lines{"true", "true"}));
}

// The method and the table share one destination, and the read mode tells which it is. With a
// method set, ImportTable reads as void instead of returning the method.
TEST_F(NwXMLTest, AMethodDestinationIsOwnAndReachesTheDerivedObjects) {
    Method* method = add<Method>("Loader");
    std::unique_ptr<NwXML> derived(static_cast<NwXML*>(xml->cloneObject(NwObj::modeDerive)));
    EXPECT_EQ(runText(".Model.X.ImportMethod := \"Loader\"\n"
                      "print .Model.X.ImportMethod.Name\n"
                      "print .Model.X.ImportTable = void"),
              (Lines{"Loader", "true"}));
    EXPECT_EQ(xml->readMode(), NwXML::readsMethod);
    // value_or turns a missing path into a plain mismatch in the report. The path is expected as
    // "Loader", without a leading .Model.
    EXPECT_EQ(xml->readDestination().getPath().value_or(""), "Loader");
    EXPECT_EQ(derived->readDestination().getPath().value_or(""), "Loader");
    // The derived object shows the new destination purely by following its origin: its flags are
    // still 0.
    EXPECT_EQ(derived->ownFlags(), 0);
    std::uint64_t controls[2] = {};
    xml->getControlsState(controls);
    EXPECT_NE(controls[0] & NwXML::importMethodControlInUse, 0u);
    EXPECT_NE(method, nullptr);
}

// The saved text is edited before it is read back, to check what loading does when the two keys
// are absent. With no origin to follow, the object must own the values anyway.
TEST_F(NwXMLTest, AfterLoadingAnObjectWithoutOriginOwnsItsFileNameAndContext) {
    xml->setFileName("stock.xml");
    reload([](std::string& text) {
        // Searching starts at this offset so that equal keys in earlier blocks are not hit. Were
        // the block missing, block would be npos, the key searches would give npos too, and the
        // assertion below would report it.
        const std::size_t block = text.find("XMLInterface {");
        for (const char* key : {"filename", "context"}) {
            // The line break in front and the blank behind make the match a whole key at the start
            // of a line.
            const std::size_t line = text.find(std::string("\n") + key + " ", block);
            ASSERT_NE(line, std::string::npos) << key;
            // Removes the key's line together with its line break. With the preceding break at 10
            // and the next one at 30, 20 characters from 11 to 30 go, and the following line moves
            // up.
            text.erase(line + 1, text.find('\n', line + 1) - line);
        }
    });
    auto* read = static_cast<NwXML*>(frame->findChild("X"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ownFlags(), NwXML::ownEverything);
    EXPECT_EQ(read->context(), "");
}

// A table without rows is valid input: inserting it answers true and leaves the four children as
// they are. The second half checks that non-ASCII text in a query matches the document's text,
// both when selecting and when deleting, which takes the count from 4 to 3.
TEST_F(NwXMLTest, EditingWithAnEmptyTableOrANonAsciiQuery) {
    useFixture("items.xml");
    EXPECT_EQ(runText(".Model.X.openDocument\n"
                      "print .Model.X.insertNodes(.Model.X.getContainer(0))\n"
                      "print .Model.X.getNodes(\"*\", 0).yDim\n"
                      "print .Model.X.selectNodes(\"*[. = 'Größe']\")\n"
                      "print .Model.X.deleteNodes(\"*[. = 'Größe']\")\n"
                      "print .Model.X.getNodes(\"*\", 0).yDim"),
              (Lines{"true", "4", "true", "true", "3"}));
}

// A fresh selection stands before its first node, so getNextNode must be called before a name or
// value is read, and the loop condition does that. Past the last node it answers false, and the
// call after the loop shows that it keeps doing so.
TEST_F(NwXMLTest, NodesAreWalkedWithNamesValuesAndAttributes) {
    useFixture("items.xml");
    EXPECT_EQ(
        runText("print .Model.X.openDocument\n"
                "print .Model.X.selectNodes(\"*\")\n"
                "while .Model.X.getNextNode loop\n"
                "  print .Model.X.getNodeName + \"=\" + .Model.X.getNodeValue + \" \" + "
                "to_str(.Model.X.getNumberAttributes)\n"
                "end\n"
                "print .Model.X.getNextNode"),
        (Lines{"true", "true", "item=Bolt 2", "item=Nut 1", "note= 0", "item=Größe 1", "false"}));
}

TEST_F(NwXMLTest, AttributesAreReadByPositionOrByName) {
    useFixture("items.xml");
    // With "/" as context, "*" selects the root element. Its namespace declarations count as
    // attributes and come before site, which makes three. The loop runs to index 3, one past the
    // end, where name and value are both empty. By position the second declaration is called q,
    // but by name it is found as xmlns:q. The position 1.9 reads as 1, an unknown name gives empty
    // text, and a boolean stops the script with an error.
    EXPECT_EQ(
        runText(".Model.X.openDocument\n"
                "print .Model.X.setContext(\"/\")\n"
                "print .Model.X.selectNodes(\"*\")\n"
                ".Model.X.getNextNode\n"
                "print .Model.X.getNumberAttributes\n"
                "for local i := 0 to 3 loop\n"
                "  print .Model.X.getAttributeName(i) + \"=\" + "
                ".Model.X.getAttributeValue(i)\n"
                "next\n"
                "print .Model.X.getAttributeValue(1.9)\n"
                "print .Model.X.getAttributeValue(\"site\")\n"
                "print .Model.X.getAttributeValue(\"xmlns:q\")\n"
                "print .Model.X.getAttributeValue(\"none\") = \"\"\n"
                "print .Model.X.getAttributeValue(true)"),
        (Lines{"true", "true", "3", "xmlns=urn:korvant:stock", "q=urn:korvant:quality", "site=Nord",
               "=", "urn:korvant:quality", "Nord", "urn:korvant:quality", "true",
               "Error in formula called by '.execute': Incompatible types in "
               "getAttributeValue, argument 1: expecting integer or string.",
               "error: Incompatible types in getAttributeValue, argument 1: expecting integer or "
               "string."}));
}

// Selections nest: selectChildren puts the current node's children in front, and closeChildren
// returns to the outer selection where it stood.
TEST_F(NwXMLTest, ChildrenAreSelectedAndTheOuterSelectionGoesOn) {
    useFixture("plain.xml");
    // The first closeChildren answers false because no child selection is open yet. Order 1 then
    // lists Gear and Shaft, and after closing the children the outer loop moves on to order 2 with
    // Axle. Without closeChildren the outer getNextNode would still be asking the exhausted inner
    // selection.
    EXPECT_EQ(runText(".Model.X.openDocument\n"
                      ".Model.X.selectNodes(\"order\")\n"
                      "print .Model.X.closeChildren\n"
                      "while .Model.X.getNextNode loop\n"
                      "  print .Model.X.getAttributeValue(\"no\")\n"
                      "  print .Model.X.selectChildren\n"
                      "  while .Model.X.getNextNode loop\n"
                      "    print .Model.X.getNodeValue\n"
                      "  end\n"
                      "  print .Model.X.closeChildren\n"
                      "end"),
              (Lines{"false", "1", "true", "Gear", "Shaft", "true", "2", "true", "Axle", "true"}));
}

TEST_F(NwXMLTest, QueriesThatFindNothingOrOnlyTextAnswerFalse) {
    useFixture("plain.xml");
    // Failures of this interface are printed as messages and answered with false; the script
    // itself runs on, so the lines carry no "error: " prefix. The text query does match nodes, but
    // text nodes cannot be selected. A query that cannot be parsed leaves nothing to walk either,
    // hence the last false.
    EXPECT_EQ(runText("print .Model.X.selectNodes(\"order\")\n"
                      ".Model.X.openDocument\n"
                      "print .Model.X.selectNodes(\"//part/text()\")\n"
                      "print .Model.X.getNextNode\n"
                      "print .Model.X.selectNodes(\"nothing\")\n"
                      "print .Model.X.setContext(\"nothing\")\n"
                      "print .Model.X.selectNodes(\"((\")\n"
                      "print .Model.X.getNextNode"),
              (Lines{"selectNodes: there is not an open document", "false", "false", "false",
                     "false", "false",
                     "selectNodes: couldn't select nodes through the query \"((\": Invalid "
                     "expression",
                     "false", "false"}));
}

// The columns of a node table are name, namespace, value, attributes and children, the last two
// holding nested tables. In an attribute table column 1 is the name and column 2 the value.
TEST_F(NwXMLTest, NodeTablesListNamesNamespacesValuesAttributesAndChildren) {
    useFixture("items.xml");
    // The second argument of getNodes is the number of child levels to follow. With 1, the first
    // item has a child table of two rows, a nameless text row and size with M8, whose own children
    // cell is void. The value of the item is Bolt alone, so text inside child elements is not
    // gathered. getNodes makes no selection, which is why getNextNode answers false afterwards.
    EXPECT_EQ(runText(".Model.X.openDocument\n"
                      "var t := .Model.X.getNodes(\"*\", 1)\n"
                      "for local r := 1 to t.yDim loop\n"
                      "  print to_str(r) + \":\" + to_str(t[1, r]) + \",\" + to_str(t[2, r]) + "
                      "\",\" + to_str(t[3, r]) + \",\" + to_str(t[4, r] = void)\n"
                      "next\n"
                      "var a := t[4, 1]\n"
                      "print a[1, 1] + \"=\" + a[2, 1] + \" \" + a[1, 2] + \"=\" + a[2, 2]\n"
                      "var c := t[5, 1]\n"
                      "print to_str(c.yDim) + \" \" + to_str(c[1, 1]) + \" \" + c[1, 2] + \" \" + "
                      "c[3, 2] + \" \" + to_str(c[5, 2] = void)\n"
                      "print .Model.X.getNextNode\n"
                      "var n := .Model.X.getNodes(\"*[2]/node() | *[3]/node()\", 0)\n"
                      "print to_str(n.yDim) + \" \" + to_str(n[1, 2]) + \" \" + n[1, 3] + \"=\" + "
                      "n[3, 3]"),
              (Lines{"1:item,urn:korvant:stock,Bolt,false", "2:item,urn:korvant:stock,Nut,false",
                     "3:note,urn:korvant:stock,,true", "4:item,urn:korvant:stock,Größe,false",
                     "id=a1 q:grade=A", "2  size M8 true", "false", "3  =fragile <glass>"}));
}

TEST_F(NwXMLTest, TheDocumentNodeListsItsInstructionsCommentsAndElement) {
    useFixture("items.xml");
    // An empty query lists the context node's own children. Instruction, comment and root element
    // each get a row; the comment has no name. The root has children, but at depth 0 its children
    // cell stays void.
    EXPECT_EQ(runText(".Model.X.openDocument\n"
                      "print .Model.X.setContext(\"/\")\n"
                      "var t := .Model.X.getNodes(\"\", 0)\n"
                      "for local r := 1 to t.yDim loop\n"
                      "  print to_str(r) + \":\" + to_str(t[1, r]) + \" \" + to_str(t[5, r] = "
                      "void)\n"
                      "next"),
              (Lines{"true", "1:stock true", "2: true", "3:stock true"}));
}

TEST_F(NwXMLTest, ANewDocumentIsWrittenWithMarkDeclarationAndIndentedElements) {
    xml->setFileName(written().string());
    // Writing before any document exists prints a message and answers false. The attribute table
    // names speed twice, and the later row wins, so the file has speed="2". The table c becomes
    // the child element Station through column 5 of the row for Line.
    EXPECT_EQ(runText("print .Model.X.write\n"
                      "print .Model.X.newDocument(\"Root\")\n"
                      "var t := .Model.X.getContainer(1)\n"
                      "t[1, 1] := \"Line\"\n"
                      "t[3, 1] := \"L1\"\n"
                      "var a := .Model.X.getContainer(0)\n"
                      "a[1, 1] := \"speed\"\n"
                      "a[2, 1] := \"1\"\n"
                      "a[1, 2] := \"speed\"\n"
                      "a[2, 2] := \"2\"\n"
                      "t[4, 1] := a\n"
                      "var c := .Model.X.getContainer(0)\n"
                      "c[1, 1] := \"Station\"\n"
                      "t[5, 1] := c\n"
                      "print .Model.X.insertNodes(t)\n"
                      "print .Model.X.write"),
              (Lines{"writeDOMDocument: there is no XML DOM document to be written", "false",
                     "true", "true", "true"}));
    // Compared byte for byte: the byte order mark, the declaration, then two blanks per level.
    // Line holds text, so its child Station stays on the same line, because added white space
    // would change the content.
    EXPECT_EQ(bytesOf(written()),
              "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
              "<Root>\n  <Line speed=\"2\">L1<Station/></Line>\n</Root>\n");
}

// The output of the first pass is the input of the second, so equal bytes show that reading and
// rebuilding loses or adds nothing.
TEST_F(NwXMLTest, ATableOfNodesReadBuildsTheSameNodesAgain) {
    useFixture("plain.xml");
    // The table t is read from the old document and still used after newDocument has replaced it.
    // A depth of 1 is needed to bring the part elements along with their orders. The script
    // switches the file name just before writing, so the source is not overwritten in the first
    // pass.
    const std::string text = ".Model.X.openDocument\n"
                             "var t := .Model.X.getNodes(\"order\", 1)\n"
                             ".Model.X.newDocument(\"orders\")\n"
                             "print .Model.X.insertNodes(t)\n"
                             ".Model.X.Filename := \"" +
                             written().string() +
                             "\"\n"
                             "print .Model.X.write\n";
    EXPECT_EQ(runText(text), (Lines{"true", "true"}));
    const std::string first = bytesOf(written());
    xml->setFileName(written().string());
    EXPECT_EQ(runText(text), (Lines{"true", "true"}));
    EXPECT_EQ(bytesOf(written()), first);
    // Guards against two equal but incomplete files: the attribute, the nested element and its
    // indentation must all be there.
    EXPECT_NE(first.find("<order no=\"2\">\n    <part>Axle</part>\n  </order>"), std::string::npos)
        << first;
}

TEST_F(NwXMLTest, RowsInheritTheParentsNamespaceAndNeedANameInOrder) {
    useFixture("items.xml");
    xml->setFileName((files.path() / "items.xml").string());
    // Rows are inserted one after the other, and a failure does not undo the earlier ones. Row 1
    // is added, row 2 has no name and stops the call, and row 3 is never reached, so late is not
    // found. The queries use local-name() because a plain name in XPath 1.0 matches elements
    // without a namespace, while extra took over its parent's.
    EXPECT_EQ(runText(".Model.X.openDocument\n"
                      "var t := .Model.X.getContainer(0)\n"
                      "t[1, 1] := \"extra\"\n"
                      "t[1, 3] := \"late\"\n"
                      "print .Model.X.insertNodes(t)\n"
                      "print .Model.X.selectNodes(\"*[local-name() = 'extra']\")\n"
                      ".Model.X.getNextNode\n"
                      "print .Model.X.getNodeName\n"
                      "var e := .Model.X.getNodes(\"*[local-name() = 'extra']\", 0)\n"
                      "print e[2, 1]\n"
                      "print .Model.X.getNodes(\"*[local-name() = 'late']\", 0).yDim"),
              (Lines{"insertNodes: an element without node name is not allowed", "false", "true",
                     "extra", "urn:korvant:stock", "0"}));
}

TEST_F(NwXMLTest, UpdatesReplaceTheSelectedChildrenInOrder) {
    useFixture("plain.xml");
    // Each row replaces the next selected node, which must be a child of the context node. The
    // part elements are grandchildren of orders, so the second update fails. With the two order
    // elements selected, first and second take their places and the third row finds nothing left
    // to replace. As with inserting, the finished replacements stay, and the untouched total
    // remains the third child.
    EXPECT_EQ(runText(".Model.X.openDocument\n"
                      "var t := .Model.X.getContainer(0)\n"
                      "t[1, 1] := \"first\"\n"
                      "t[1, 2] := \"second\"\n"
                      "t[1, 3] := \"third\"\n"
                      "print .Model.X.updateNodes(t)\n"
                      "print .Model.X.selectNodes(\"order/part\")\n"
                      "print .Model.X.updateNodes(t)\n"
                      ".Model.X.selectNodes(\"order\")\n"
                      "print .Model.X.updateNodes(t)\n"
                      "var n := .Model.X.getNodes(\"*\", 0)\n"
                      "print n[1, 1] + \" \" + n[1, 2] + \" \" + n[1, 3]"),
              (Lines{"updateNodes: the nodes to update must be selected first", "false", "true",
                     "updateNodes: couldn't insert the new child node '/first' of the context "
                     "node '/orders': the node to replace is not a child of the context node",
                     "false",
                     "updateNodes: not enough selected nodes: the last action failed, but raied "
                     "no error",
                     "false", "first second total"}));
}

TEST_F(NwXMLTest, DeletedNodesLeaveTheDocumentAndTheSelectionStillNamesThem) {
    useFixture("plain.xml");
    // Deleting nothing counts as success. The deleted elements become the current selection and
    // can still be read, so the walk gives Gear although no part is left in the document. It
    // begins with Gear and not with an attribute, though the query named the attributes too.
    EXPECT_EQ(runText(".Model.X.openDocument\n"
                      "print .Model.X.deleteNodes(\"nothing\")\n"
                      "print .Model.X.deleteNodes(\"order/part | order/@no\")\n"
                      "print .Model.X.getNextNode\n"
                      "print .Model.X.getNodeValue\n"
                      "print .Model.X.getNodes(\"//part | //@no\", 0).yDim\n"
                      "print .Model.X.deleteNodes(\"/\")\n"
                      "print .Model.X.deleteNodes(\"[\")"),
              (Lines{"true", "true", "true", "Gear", "0",
                     "deleteNodes: couldn't delete nodes through the query \"/\": the document "
                     "node cannot be removed",
                     "false",
                     "deleteNodes: couldn't select nodes to be deleted through the query \"[\": "
                     "Invalid expression",
                     "false"}));
}

TEST_F(NwXMLTest, ABrokenDocumentIsReportedOnTheErrorStreamAndStaysClosed) {
    useFixture("broken.xml");
    // Placed right before the script runs, so it catches the parser's report, which goes to
    // std::cerr and not into the lines that runText returns.
    ErrorStreamRecorder errors;
    EXPECT_EQ(runText("print .Model.X.openDocument\nprint .Model.X.setContext(\"/\")"),
              (Lines{"false", "false"}));
    const std::string report = errors.text();
    // rfind with position 0 is a test for the beginning of the string. The text after the line
    // number is left open, so the parser's own wording may vary.
    EXPECT_EQ(
        report.rfind("XML Parser Error:\n" + (files.path() / "broken.xml").string() + "\nLine: 4, ",
                     0),
        0u)
        << report;
    EXPECT_FALSE(xml->hasDocument());
}

// The declarations are part of the file itself, and the two part elements must still be found as
// children of the root.
TEST_F(NwXMLTest, ADocumentWithAnInternalDtdOpens) {
    useFixture("internal-dtd.xml");
    EXPECT_EQ(runText("print .Model.X.openDocument\nprint .Model.X.getNodes(\"part\", 0).yDim"),
              (Lines{"true", "2"}));
}

TEST_F(NwXMLTest, AFileOutsideTheModelsFolderNeedsComputerAccess) {
    // The fixture folder lies outside the test's folder, and no model path has been set yet.
    xml->setFileName((fixtures / "plain.xml").string());
    Interpreter::setComputerAccessProhibited(true);
    const Lines refused = runText("print .Model.X.openDocument");
    ASSERT_FALSE(refused.empty());
    EXPECT_EQ(refused.back().rfind("error: ", 0), 0u) << refused.back();
    EXPECT_FALSE(xml->hasDocument());
    // The model's own folder is open to it.
    ModelState::setPath(files.path() / "model.spp", true);
    // The copy sits beside the model path set above, so opening succeeds although access is still
    // prohibited.
    useFixture("plain.xml");
    EXPECT_EQ(runText("print .Model.X.openDocument"), Lines{"true"});
    // The path is set through a static call and would outlive this test, so it is cleared again.
    ModelState::setPath({}, false);
}

TEST_F(NwXMLTest, WritingAndRemovingNeedComputerAccess) {
    xml->setFileName(written().string());
    // The temporary stream is closed at the end of this statement, so the content is on disk
    // before the script runs.
    std::ofstream(written()) << "<kept/>";
    Interpreter::setComputerAccessProhibited(true);
    // Making the document in memory is allowed; it is the write that must end in an error.
    const Lines lines = runText(".Model.X.newDocument(\"Root\")\nprint .Model.X.write\n");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("error: ", 0), 0u) << lines.back();
    EXPECT_EQ(runText(".Model.X.remove").back().rfind("error: ", 0), 0u);
    // After both refusals the interface holds no document, while the file keeps its old content.
    EXPECT_FALSE(xml->hasDocument());
    EXPECT_EQ(bytesOf(written()), "<kept/>");
    Interpreter::setComputerAccessProhibited(false);
    // With access back, the first remove deletes the file and the second answers false because it
    // is gone. Closing answers true even though no document is open.
    EXPECT_EQ(runText("print .Model.X.remove\nprint .Model.X.remove\nprint .Model.X.close"),
              (Lines{"true", "false", "true"}));
    EXPECT_FALSE(fs::exists(written()));
}

TEST_F(NwXMLTest, NodeTablesNestedTooDeepEndWithAMessage) {
    // Tables nested that many levels, each row naming an element.
    const auto nested = [](int levels) {
        // newNodeTable returns a raw pointer, which the unique_ptr takes over. This innermost
        // table counts as the first level, so nested(1) returns it alone.
        std::unique_ptr<Table> table(XmlNodeTable::newNodeTable());
        XmlNodeTable::setStringCell(*table, XmlNodeTable::nameColumn, 1, "inner");
        for (int level = 1; level < levels; ++level) {
            Table* outer = XmlNodeTable::newNodeTable();
            XmlNodeTable::setStringCell(*outer, XmlNodeTable::nameColumn, 1, "outer");
            // release hands the inner table to the cell of the outer one. The pointer is then
            // empty, and the reset below takes the outer table without deleting the inner.
            XmlNodeTable::setTableCell(*outer, XmlNodeTable::childrenColumn, 1, table.release());
            table.reset(outer);
        }
        return table;
    };
    ASSERT_TRUE(xml->newDocument("Root"));
    // The table passed in is not counted as nesting. With the limit of 256 named in the message
    // below, 257 tables in one chain are accepted and 258 are refused.
    EXPECT_TRUE(xml->insertNodes(*nested(NwXML::deepestNodeTable + 1)));
    EXPECT_EQ(runText("print .Model.X.getNodes(\"//inner\", 0).yDim"), Lines{"1"});
    EXPECT_FALSE(xml->insertNodes(*nested(NwXML::deepestNodeTable + 2)));
    // insertNodes was called from C++, so its message is read from the console, whose output
    // builds up over the test. The last occurrence is taken, and it must end the output.
    EXPECT_EQ(console.output.substr(console.output.rfind("insertNodes")),
              "insertNodes: the node table nests deeper than 256 levels\n");
}

TEST_F(NwXMLTest, ADerivedObjectThatInheritsEverythingSavesNoneOfTheFourKeys) {
    auto* derived = static_cast<NwXML*>(xml->cloneObject(NwObj::modeDerive));
    place(derived, "Y");
    KeywordTextFile file;
    const std::string text =
        file.write([&](ObjFileWriter& writer) { ASSERT_TRUE(derived->writeTo(writer)); });
    // Makes sure the block was written at all; otherwise the missing keys below would prove
    // nothing.
    ASSERT_NE(text.find("XMLInterface {"), std::string::npos) << text;
    for (const char* key : {"\nfilename ", "\ncontext ", "\nreadMode ", "\nreadDestination "})
        EXPECT_EQ(text.find(key), std::string::npos) << key;
    // One own value brings back exactly its key: the context appears and the file name stays left
    // out.
    derived->setContext("own");
    const std::string own =
        file.write([&](ObjFileWriter& writer) { ASSERT_TRUE(derived->writeTo(writer)); });
    EXPECT_NE(own.find("\ncontext "), std::string::npos) << own;
    EXPECT_EQ(own.find("\nfilename "), std::string::npos) << own;
}

TEST_F(NwXMLTest, TheKeywordBlockHoldsTheOwnValuesAndReadsBackAlike) {
    xml->setFileName("stock.xml");
    xml->setContext("stock/item");
    // reload returns the saved text and reads it back, so the object has to be fetched again from
    // the frame.
    const std::string first = reload();
    auto* read = dynamic_cast<NwXML*>(frame->findChild("X"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->fileName(), "stock.xml");
    EXPECT_EQ(read->context(), "stock/item");
    EXPECT_EQ(read->ownFlags(), NwXML::ownEverything);
    EXPECT_NE(first.find("XMLInterface"), std::string::npos);
    EXPECT_NE(first.find("stock/item"), std::string::npos);
    // Pins the number under which the default mode, readsMethod, is stored. Renumbering it would
    // change the meaning of models already saved.
    EXPECT_NE(first.find("readMode 2"), std::string::npos);
    // A second save of what was read must give the same text, so saving and loading settle at
    // once.
    EXPECT_EQ(reload(), first);
}

} // namespace
