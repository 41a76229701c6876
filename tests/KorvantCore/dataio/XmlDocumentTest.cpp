// The document reader against what a model may hand it: entities that name files, entities that
// grow without end, documents nested too deep or too large, broken documents; and the written
// form of a document.
#include "KorvantCore/dataio/XmlDocument.h"

#include "KorvantCore/dataio/XmlNodePath.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Gives XmlDocument fixture files and texts built in place, and checks what it accepts, what it
// refuses and how it explains a refusal. Fixtures pass through readFile and then parse, two steps
// that each keep their own size limit. Accepted documents are examined by XPath queries from the
// document node and by their serialized form. A refusal is a null document or a false result, with
// the reason in a string or a ParseError.
const std::string xmlFixtures = std::string(KORVANT_FIXTURES) + "/xml/";

std::unique_ptr<XmlDocument> parseFixture(const char* name, XmlDocument::ParseError& error) {
    std::string bytes;
    std::string why;
    // EXPECT is used because ASSERT can't stand in a function that returns a value. After a failed
    // read the parse still runs, on whatever bytes holds.
    EXPECT_TRUE(XmlDocument::readFile(xmlFixtures + name, bytes, why)) << why;
    return XmlDocument::parse(bytes, xmlFixtures + name, error);
}

std::vector<XmlDocument::Node*> select(const XmlDocument& document, const std::string& query) {
    std::vector<XmlDocument::Node*> nodes;
    std::string why;
    EXPECT_TRUE(document.select(document.documentNode(), query, nodes, why)) << why;
    return nodes;
}

std::string text(const XmlDocument& document, const std::string& query) {
    std::string joined;
    // Each value is closed by "|", so the count of nodes shows too: "Gear|" is exactly one node,
    // and no match gives an empty string.
    for (XmlDocument::Node* node : select(document, query))
        joined += XmlDocument::valueOf(node) + "|";
    return joined;
}

TEST(XmlDocument, AnExternalEntityReadsNoFile) {
    XmlDocument::ParseError error;
    std::unique_ptr<XmlDocument> document = parseFixture("external-entity.xml", error);
    ASSERT_TRUE(document) << error.reason;
    // The serialized form and the text nodes are both searched, since an expanded entity could
    // show up in either.
    EXPECT_EQ(document->serialize().find("top secret"), std::string::npos);
    std::vector<XmlDocument::Node*> nodes;
    std::string why;
    ASSERT_TRUE(document->select(document->documentNode(), "//part//text()", nodes, why));
    for (XmlDocument::Node* node : nodes)
        EXPECT_EQ(XmlDocument::valueOf(node).find("top secret"), std::string::npos);
}

TEST(XmlDocument, InternalEntitiesStayReferences) {
    XmlDocument::ParseError error;
    std::unique_ptr<XmlDocument> document = parseFixture("internal-dtd.xml", error);
    ASSERT_TRUE(document) << error.reason;
    // The part that holds &maker; adds nothing here: its child is a reference node and not text,
    // and the reference is written back unexpanded.
    EXPECT_EQ(text(*document, "//part/text()"), "Gear|");
    EXPECT_NE(document->serialize().find("<part>&maker;</part>"), std::string::npos);
}

TEST(XmlDocument, AnEntityThatGrowsWithoutEndIsRefused) {
    XmlDocument::ParseError error;
    EXPECT_FALSE(parseFixture("entity-bomb.xml", error));
    EXPECT_NE(error.reason.find("entity"), std::string::npos) << error.reason;
}

TEST(XmlDocument, ADocumentNestedTooDeepIsRefusedWithItsLine) {
    std::string bytes = "<?xml version=\"1.0\"?>\n";
    for (int i = 0; i < 100000; ++i)
        bytes += "<a>";
    XmlDocument::ParseError error;
    EXPECT_FALSE(XmlDocument::parse(bytes, "deep.xml", error));
    EXPECT_NE(error.reason.find("depth"), std::string::npos) << error.reason;
    EXPECT_EQ(error.line, 2);
    EXPECT_EQ(error.url, "deep.xml");
}

TEST(XmlDocument, ABrokenDocumentTellsLineAndReason) {
    XmlDocument::ParseError error;
    EXPECT_FALSE(parseFixture("broken.xml", error));
    EXPECT_EQ(error.line, 4);
    EXPECT_GT(error.position, 0);
    EXPECT_NE(error.reason.find("order"), std::string::npos) << error.reason;
}

TEST(XmlDocument, AFileAboveTheLimitOrAFolderIsNotRead) {
    TempFolder folder;
    const std::filesystem::path large = folder / "large.xml";
    std::ofstream(large) << "<a/>";
    // Growing the file puts it one byte over the limit without writing the content out.
    std::filesystem::resize_file(large, XmlDocument::largestFile + 1);
    std::string bytes;
    std::string why;
    EXPECT_FALSE(XmlDocument::readFile(large, bytes, why));
    EXPECT_EQ(why, "the file is larger than 64 MB");
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(XmlDocument::readFile(xmlFixtures, bytes, why));
    EXPECT_EQ(why, "Is a directory");
    XmlDocument::ParseError error;
    // Bytes can reach parse without passing readFile, so parse has to refuse the excess size
    // itself.
    const std::string spaces(XmlDocument::largestFile + 1, ' ');
    EXPECT_FALSE(XmlDocument::parse(spaces, "large.xml", error));
    EXPECT_NE(error.reason.find("larger than 64 MB"), std::string::npos) << error.reason;
}

TEST(XmlDocument, PathsNameSameNamedSiblingsByPosition) {
    XmlDocument::ParseError error;
    std::unique_ptr<XmlDocument> document = parseFixture("plain.xml", error);
    ASSERT_TRUE(document);
    std::vector<std::string> paths;
    for (XmlDocument::Node* node : select(*document, "//part | //total | //@no"))
        paths.push_back(XmlNodePath::of(node));
    // A step gets a position only where siblings share its name: the first order has part[1] and
    // part[2], the second just part. An attribute is a plain step, without "@", and comes before
    // the child elements in document order.
    EXPECT_EQ(paths, (std::vector<std::string>{"/orders/order[1]/no", "/orders/order[1]/part[1]",
                                               "/orders/order[1]/part[2]", "/orders/order[2]/no",
                                               "/orders/order[2]/part", "/orders/total"}));
}

TEST(XmlDocument, NamesThatAreNoXmlNamesAreRefused) {
    std::string why;
    // The names fail in different ways: empty, a leading digit, a blank, markup characters, and
    // more than one colon.
    for (const char* name : {"", "1a", "a b", "<a>", "a:b:c"})
        EXPECT_FALSE(XmlDocument::withElement(name, why)) << name;
    std::unique_ptr<XmlDocument> document = XmlDocument::withElement("Root", why);
    ASSERT_TRUE(document);
    XmlDocument::Node* root = document->documentElement();
    EXPECT_FALSE(document->setAttribute(root, "a=b", "x", why));
    // XML 1.0 allows no control character 7, not even as a character reference.
    EXPECT_FALSE(document->setAttribute(root, "a", "bell\x07", why));
    // The byte C3 opens a two-byte UTF-8 sequence whose second byte is missing.
    EXPECT_FALSE(document->appendText(root, "bad \xC3", why));
    EXPECT_TRUE(document->appendText(root, "Größe", why));
    // The root has no attribute and no other text, so the refused calls left nothing behind. The
    // umlaut is written as itself and not as a character reference.
    EXPECT_NE(document->serialize().find("<Root>Größe</Root>"), std::string::npos);
}

} // namespace
