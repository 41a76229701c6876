/*
 * Checks the settings-file text in both directions: format() must turn a tree into exact lines,
 * and parse() must rebuild the tree or give an exact message. A text starts with a header line; a
 * key line names its full path from the root, and a value line belongs to the key line before it,
 * or to the root while no key line has come. The round trip formats, parses and formats again, so
 * the two functions check each other. The depth tests build key lines at RegistryNode::maxDepth
 * and one level beyond it.
 */
#include "platform/registry/RegistryText.h"

#include "platform/registry/RegistryNode.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

// SOFTWARE is added before Empty, so the expected text also proves that format() sorts the keys.
// Empty holds nothing and must still get a line, or it would be lost when the text is read back.
RegistryNode sampleTree() {
    RegistryNode root(u"");
    root.setValue(u"", u"root default");
    RegistryNode& product = root.addSubKey(u"SOFTWARE").addSubKey(u"Quandrel");
    product.setValue(u"Count", 12u);
    product.setValue(u"Folder", u"C:\\Models\\B\u00E4nder \"neu\"");
    product.setValue(u"Layout", std::vector<std::uint8_t>{0x00, 0xFF, 0x10});
    root.addSubKey(u"Empty");
    return root;
}

// A key line of that many levels, each named "k".
std::string keyLine(std::size_t depth) {
    // A depth of 2 gives the line: key "k" "k".
    std::string line = "key";
    for (std::size_t i = 0; i < depth; ++i)
        line += " \"k\"";
    return line + "\n";
}

} // namespace

TEST(RegistryText, WritesOneLineAKeyOrValue) {
    EXPECT_EQ(RegistryText::format(sampleTree()),
              "korvant-registry 1\n"
              "string \"\" \"root default\"\n"
              "key \"Empty\"\n"
              "key \"SOFTWARE\"\n"
              "key \"SOFTWARE\" \"Quandrel\"\n"
              "dword \"Count\" 12\n"
              "string \"Folder\" \"C:\\\\Models\\\\B\\u00E4nder \\\"neu\\\"\"\n"
              "binary \"Layout\" \"00ff10\"\n");
}

TEST(RegistryText, ReadsBackWhatItWrote) {
    RegistryNode original = sampleTree();
    // The value is a lone surrogate, a null and 0xFFFF, which is not valid UTF-16. It survives
    // only if each 16-bit unit is escaped by itself and no null ends the text early.
    original.addSubKey(u"Odd").setValue(u"\n\t\u6771", std::u16string{0xDC00, u'\0', 0xFFFF});
    std::string text = RegistryText::format(original);

    RegistryNode read(u"");
    std::string error;
    ASSERT_TRUE(RegistryText::parse(text, read, error)) << error;
    EXPECT_EQ(RegistryText::format(read), text);
    // The key was added as "Odd"; finding it as "odd" shows that the lookup ignores case.
    const RegistryNode* odd = read.subKey(u"odd");
    ASSERT_NE(odd, nullptr);
    ASSERT_NE(odd->value(u"\n\t\u6771"), nullptr);
    EXPECT_EQ(*odd->value(u"\n\t\u6771"), RegistryValue(std::u16string{0xDC00, u'\0', 0xFFFF}));
}

TEST(RegistryText, ToleratesBlankLinesAndExtraSpaces) {
    RegistryNode root(u"");
    std::string error;
    // The blank line before the header must not count as a missing header, and the one key line
    // has to create both A and B.
    ASSERT_TRUE(RegistryText::parse(
        "\nkorvant-registry 1\n\n  key  \"A\"   \"B\"\ndword \"n\" 7  \n", root, error))
        << error;
    ASSERT_NE(root.subKey(u"A"), nullptr);
    ASSERT_NE(root.subKey(u"A")->subKey(u"B"), nullptr);
    EXPECT_EQ(*root.subKey(u"A")->subKey(u"B")->value(u"n"), RegistryValue(7u));
}

TEST(RegistryText, ReadsAndWritesKeysDownToTheDepthLimit) {
    // The limit counts the names on the line, not the root, so exactly maxDepth names are still
    // taken.
    const std::string text = "korvant-registry 1\n" + keyLine(RegistryNode::maxDepth);
    RegistryNode root(u"");
    std::string error;
    ASSERT_TRUE(RegistryText::parse(text, root, error)) << error;
    const std::string written = RegistryText::format(root);
    // Only the end is compared, since format() also writes a line for each parent key above the
    // deepest one.
    EXPECT_TRUE(written.ends_with(keyLine(RegistryNode::maxDepth)));
    RegistryNode again(u"");
    EXPECT_TRUE(RegistryText::parse(written, again, error)) << error;
}

TEST(RegistryText, NamesTheLineAndTheFaultOfMalformedText) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string head = "korvant-registry 1\n";
    // The range-for keeps the braced list alive for the whole loop, so the reference to each
    // temporary Case stays valid.
    for (const Case& c : {
             Case{"", "the file is empty"},
             Case{"\n\n", "the file is empty"},
             Case{"[HKEY_CURRENT_USER]\n", "line 1: this is not a settings file of Korvant"},
             Case{"korvant-registry 2\n", "line 1: the format version 2 is not known"},
             Case{"korvant-registry\n", "line 1: a word is missing"},
             Case{head + "float \"x\" 1.5\n", "line 2: the entry \"float\" is not known"},
             Case{head + "dword \"x\" 4294967296\n",
                  "line 2: a dword needs a number from 0 to 4294967295"},
             Case{head + "dword \"x\" -1\n", "line 2: a dword needs a number from 0 to 4294967295"},
             Case{head + "dword \"x\" 12ab\n",
                  "line 2: a dword needs a number from 0 to 4294967295"},
             Case{head + "dword x 1\n", "line 2: a quoted text is missing"},
             Case{head + "string \"x\" \"open\n", "line 2: a quoted text has no end"},
             Case{head + "string \"x\" \"\\q\"\n", "line 2: a quoted text has a broken escape"},
             Case{head + "string \"x\" \"\\u12\"\n", "line 2: a quoted text has a broken escape"},
             Case{head + "string \"x\" \"\\u12G4\"\n", "line 2: 'G' is no hexadecimal digit"},
             Case{head + "string \"x\" \"caf\xC3\xA9\"\n",
                  "line 2: a quoted text holds a byte outside printable ASCII"},
             Case{head + "binary \"x\" \"abc\"\n",
                  "line 2: binary data needs two hexadecimal digits a byte"},
             Case{head + "binary \"x\" \"zz\"\n", "line 2: 'z' is no hexadecimal digit"},
             Case{head + "key\n", "line 2: a quoted text is missing"},
             Case{head + "key \"\"\n", "line 2: a key name is empty or holds a backslash"},
             Case{head + "key \"a\\\\b\"\n", "line 2: a key name is empty or holds a backslash"},
             Case{head + "key \"a\"\ndword \"x\" 1 2\n",
                  "line 3: the line goes on after its entry"},
             // Far deeper keys once overflowed the stack when the tree was written or freed.
             Case{head + keyLine(RegistryNode::maxDepth + 1),
                  "line 2: a key lies deeper than 512 levels"},
         }) {
        RegistryNode root(u"");
        // A fresh string for each case keeps the message of an earlier case from passing for this
        // one.
        std::string error;
        EXPECT_FALSE(RegistryText::parse(c.text, root, error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}
