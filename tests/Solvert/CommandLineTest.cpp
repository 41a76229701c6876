/*
 * Checks how CommandLine turns a program's arguments into ConverterOptions. The fixture makes a
 * folder of small models the current one, so relative names resolve there and can be compared with
 * the absolute paths built by in(). Most tests go through read(); the list tests then hand single
 * entries to readListEntry() together with the program's arguments and on the same options, so
 * that what one reading leaves behind shows in the next. The last tests call the word splitting,
 * the output naming and makeAbsolute() directly.
 */
#include "Solvert/CommandLine.h"

#include "Solvert/AbsolutePath.h"
#include "Solvert/InputKinds.h"
#include "tests/Solvert/ConsoleCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorkingFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Splits at whitespace alone: quotes stay in the words and protect no blanks, so a test that needs
// a name with a blank builds its vector by hand. The program name comes first, as in a real
// argument list.
std::vector<std::string> commandLine(const std::string& line) {
    std::vector<std::string> arguments{"Solvert"};
    std::istringstream words(line);
    for (std::string word; words >> word;)
        arguments.push_back(word);
    return arguments;
}

// The command lines are read in a folder with a few models and a list file.
class CommandLineTest : public testing::Test {
protected:
    void SetUp() override {
        // plan.dwg does exist, so its refusal comes from its extension and not from a missing
        // file. The mixed letter case shows that extensions are matched without regard to it.
        for (const char* name : {"part.X_T", "Part.STEP", "plan.dwg", "list.txt"})
            TempFolder::write(folder / name, "x\n");
        // Made beforehand, so that "-dest out" meets an existing folder; the making of folders has
        // its own test.
        fs::create_directory(folder / "out");
    }

    // Joins without looking at the disk, so it can also name files that are yet to be written.
    std::string in(const std::string& name) const { return (folder / name).string(); }

    // Declared before working, which needs its path; as members are destroyed in reverse, working
    // also ends before the folder does.
    const TempFolder folder;
    const WorkingFolder working{folder.path()};
    ConverterOptions options;
};

struct CommandLineCase {
    std::string line;
    bool valid;
    // False beside valid == false means a plain refusal, as for a missing input, rather than a
    // line with wrong syntax.
    bool extendedUsage;
    std::string output; // empty: not checked
};

// Runs a table of lines through read() and checks the result, the request for the extended usage
// and, where given, the output name.
TEST_F(CommandLineTest, ReadsOptionsAndRefusesWhatIsNotACommandLine) {
    const std::vector<CommandLineCase> cases{
        {"part.X_T", true, false, in("part.jt")},
        {"/output b part.X_T", false, true, ""},
        // A name with a folder keeps it as it was given.
        {"part.X_T -OUTPUT out/a.step", true, false, "out/a.jt"},
        {"part.X_T /output out/a", true, false, "out/a.jt"},
        {"part.X_T -dest out", true, false, in("out/part.jt")},
        {"part.X_T -dest out -output a", true, false, in("out/a.jt")},
        // The output name was settled before the destination was read.
        {"part.X_T -output a -dest out", true, false, "a.jt"},
        {"part.X_T -monolithicJT", true, false, in("part.jt")},
        {"part.X_T -debug", true, false, in("part.jt")},
        // An unknown option is skipped and leaves the reading waiting for the value.
        {"part.X_T -output -quiet b", true, false, "b.jt"},
        // A valid line that asks for the usage, which is printed all the same.
        {"part.X_T -h", true, true, ""},
        {"part.X_T /?", true, true, ""},
        {"-output out.jt part.X_T", false, true, ""},
        {"part.X_T -output -dest out", false, true, ""},
        {"part.X_T -monolithicJT stray", false, true, ""},
        {"part.X_T -output a b", false, true, ""},
        {"", false, true, ""},
        {"missing.x_t", false, false, ""},
        {"plan.dwg", false, false, ""},
        {"-dest out", false, false, ""},
        {"-f list.txt -f list.txt", false, false, ""},
        {"-f nolist.txt", false, false, ""},
        // An option left waiting for its value is ignored.
        {"part.X_T -output", true, false, in("part.jt")},
    };
    for (const CommandLineCase& c : cases) {
        // New options for each line, because flags such as monolithic stay set from one reading to
        // the next.
        ConverterOptions fresh;
        // What read() prints is caught and dropped here; just its result is kept.
        const bool valid =
            withConsole([&] { return CommandLine(fresh).read(commandLine(c.line)); }).first;
        EXPECT_EQ(valid, c.valid) << c.line;
        EXPECT_EQ(fresh.showExtendedUsage, c.extendedUsage) << c.line;
        if (!c.output.empty()) {
            EXPECT_EQ(fresh.outputName, c.output) << c.line;
        }
    }
}

TEST_F(CommandLineTest, TakesTheInputAbsoluteWithItsKindAndTheMonolithicFlag) {
    // The quotes reach read() as part of the word, and the input path below shows that they are
    // taken off there.
    ASSERT_TRUE(CommandLine(options).read(commandLine("\"Part.STEP\" -monolithicJT")));
    EXPECT_EQ(options.inputPath, in("Part.STEP"));
    EXPECT_EQ(options.inputKind, InputKind::step);
    EXPECT_TRUE(options.monolithic);
    // Without -dest the folder ends with a slash, while one given by -dest is kept without it, as
    // the next test shows.
    EXPECT_EQ(options.destinationFolder, folder.path().string() + "/");
    EXPECT_TRUE(options.listEntries.empty());
}

// Absolute paths and slash options both start with "/", so the reader has to tell "/dest" from a
// path that follows it.
TEST_F(CommandLineTest, AbsolutePathsAreValuesWhileSlashOptionsStayOptions) {
    // The command line the 3D engine passes: every path absolute.
    const std::vector<std::string> engine{"Solvert", in("part.X_T"), "-output", in("out/a.jt"),
                                          "-monolithicJT"};
    ASSERT_TRUE(CommandLine(options).read(engine));
    EXPECT_EQ(options.inputPath, in("part.X_T"));
    EXPECT_EQ(options.inputKind, InputKind::textXt);
    EXPECT_EQ(options.outputName, in("out/a.jt"));
    EXPECT_TRUE(options.monolithic);

    ConverterOptions destined;
    // The destination comes before the output name, so the bare name "b" lands in it as out/b.jt.
    ASSERT_TRUE(CommandLine(destined).read(
        {"Solvert", in("Part.STEP"), "/dest", in("out"), "/OUTPUT", "b"}));
    EXPECT_EQ(destined.destinationFolder, in("out"));
    EXPECT_EQ(destined.outputName, in("out/b.jt"));

    ConverterOptions listed;
    TempFolder::write(folder / "list.txt", in("part.X_T") + "\n");
    ASSERT_TRUE(CommandLine(listed).read({"Solvert", "/f", in("list.txt")}));
    // The list has one line but gives two entries: what follows the final newline counts as an
    // entry too.
    EXPECT_EQ(listed.listEntries, (std::vector<std::string>{in("part.X_T"), ""}));
    ASSERT_TRUE(CommandLine(listed).readListEntry(listed.listEntries[0],
                                                  {"Solvert", "/f", in("list.txt")}));
    EXPECT_EQ(listed.inputPath, in("part.X_T"));
}

TEST_F(CommandLineTest, ADestinationThatDoesNotExistIsMadeAndOneThatCannotBeIsReported) {
    // One missing level below an existing folder is created during the reading itself.
    ASSERT_TRUE(CommandLine(options).read(commandLine("part.X_T -dest fresh")));
    EXPECT_TRUE(fs::is_directory(folder / "fresh"));

    ConverterOptions deeper;
    // The parent "no" is missing too, so the folder cannot be made. That is reported on the
    // console but does not refuse the line: the output name still points into the missing folder.
    const auto [valid, console] = withConsole(
        [&] { return CommandLine(deeper).read(commandLine("part.X_T -dest no/such")); });
    EXPECT_TRUE(valid);
    EXPECT_EQ(console, "Fatal: Failed to create destination folder: " + in("no/such") + "\n");
    EXPECT_EQ(deeper.outputName, in("no/such/part.jt"));
}

TEST_F(CommandLineTest, UsageIsPrintedShortOrWithTheExtendedPart) {
    // An existing file of an unknown kind is a plain refusal, which prints the short text alone.
    const auto [refused, shortUsage] =
        withConsole([&] { return CommandLine(options).readOrPrintUsage(commandLine("plan.dwg")); });
    EXPECT_FALSE(refused);
    // rfind with position 0 can match at the start only, so a result of 0 means "begins with".
    EXPECT_EQ(shortUsage.rfind("Usage:\nSolvert <X_T file>\n", 0), 0u) << shortUsage;
    EXPECT_EQ(shortUsage.find("Converts X_T files"), std::string::npos);

    ConverterOptions asked;
    // The line is valid, yet the result is false: a caller that asked for help must not go on to
    // convert.
    const auto [helped, extended] = withConsole(
        [&] { return CommandLine(asked).readOrPrintUsage(commandLine("part.X_T -h")); });
    EXPECT_FALSE(helped);
    // The extended text must begin with the very text caught above, so the two forms cannot drift
    // apart.
    EXPECT_EQ(extended.rfind(shortUsage + "\nSolvert:     Converts X_T files to JT files.\n", 0),
              0u)
        << extended;
    EXPECT_NE(extended.find("-h or -? or /h or /?: Display extended usage.\n"), std::string::npos);

    ConverterOptions valid;
    // A good line without a request for help returns true and leaves the console silent.
    EXPECT_EQ(
        withConsole([&] { return CommandLine(valid).readOrPrintUsage(commandLine("part.X_T")); }),
        std::pair(true, std::string()));
}

TEST_F(CommandLineTest, AListFileGivesOneEntryPerLine) {
    // Covers both line endings: the carriage return is dropped from the entry, while quotes are
    // kept for the later reading of that entry.
    TempFolder::write(folder / "list.txt", "part.X_T -output a\r\n\"Part.STEP\"\n");
    ASSERT_TRUE(CommandLine(options).read(commandLine("-f list.txt")));
    EXPECT_EQ(options.listFilePath, in("list.txt"));
    EXPECT_EQ(options.listEntries,
              (std::vector<std::string>{"part.X_T -output a", "\"Part.STEP\"", ""}));
}

TEST_F(CommandLineTest, SeveralInputNamesBecomeEntriesWithBlankedNamesQuoted) {
    TempFolder::write(folder / "my part.x_t", "x\n");
    // Written out as a vector, since commandLine() would split "my part.x_t" in two.
    const std::vector<std::string> arguments{"Solvert", "part.X_T", "my part.x_t"};
    ASSERT_TRUE(CommandLine(options).read(arguments));
    // A name with a blank gets quotes here because readListEntry() splits the entry into words
    // again; without them it would fall apart.
    EXPECT_EQ(options.listEntries, (std::vector<std::string>{"part.X_T", "\"my part.x_t\""}));

    // Reading an entry goes into the options that hold the list, and fills in the input and output
    // names for that entry.
    ASSERT_TRUE(CommandLine(options).readListEntry(options.listEntries[1], arguments));
    EXPECT_EQ(options.inputPath, in("my part.x_t"));
    EXPECT_EQ(options.outputName, in("my part.jt"));
}

TEST_F(CommandLineTest, AnInputNameBesideAListFileIgnoresTheListAsTheWarningSays) {
    // Compares result and console text together: the line stays valid, with a warning, and the
    // list file adds no entries.
    EXPECT_EQ(
        withConsole([&] { return CommandLine(options).read(commandLine("part.X_T -f list.txt")); }),
        std::pair(true, std::string(
                            "Warning: Option -f is ignored when input file name is supplied.\n")));
    EXPECT_TRUE(options.listEntries.empty());
    EXPECT_EQ(options.inputPath, in("part.X_T"));
}

TEST_F(CommandLineTest, EachListEntryIsReadAfterTheProgramsOwnCommandLine) {
    TempFolder::write(folder / "list.txt", "x\n");
    // The same arguments go along with every entry below, which is how the program's -dest reaches
    // entries that name no destination.
    const std::vector<std::string> arguments = commandLine("-f list.txt -dest out");
    ASSERT_TRUE(CommandLine(options).read(arguments));

    // The program's destination is already known when the entry's -output is read, so "b" becomes
    // out/b.jt.
    ASSERT_TRUE(CommandLine(options).readListEntry("Part.STEP -output b", arguments));
    EXPECT_EQ(options.inputKind, InputKind::step);
    EXPECT_EQ(options.outputName, in("out/b.jt"));
    ASSERT_TRUE(CommandLine(options).readListEntry("part.X_T -monolithicJT", arguments));
    EXPECT_EQ(options.outputName, in("out/part.jt")) << "the program's destination holds";
    EXPECT_TRUE(options.monolithic);
    // The entry's "-dest ." replaces "out" for this entry, so the output goes into the current
    // folder.
    ASSERT_TRUE(CommandLine(options).readListEntry("Part.STEP -dest .", arguments));
    EXPECT_EQ(options.outputName, in("Part.jt")) << "the entry's own destination";
    EXPECT_TRUE(options.monolithic) << "the flag stays set for later entries";

    // Among the refused are an unknown kind, an option where the input name belongs, text directly
    // after a closing quote and a word that belongs to no option.
    for (const char* refused : {"", "plan.dwg", "-output c", "\"Part.STEP\"x", "part.X_T stray"})
        EXPECT_FALSE(CommandLine(options).readListEntry(refused, arguments)) << refused;
}

TEST(ListEntryWordsTest, QuotedWordsKeepTheirBlanksAndQuotes) {
    struct WordsCase {
        std::string entry;
        std::vector<std::string> words;
    };
    // A run of blanks between words separates once and blanks at the end add nothing, but a
    // leading blank gives an empty first word. An open quote takes the rest of the entry as one
    // word; text directly after a closing quote makes the whole result empty.
    const std::vector<WordsCase> cases{
        {"a.x_t", {"a.x_t"}},
        {"\"my part.x_t\" -output b", {"\"my part.x_t\"", "-output", "b"}},
        {"a.x_t   -output  b ", {"a.x_t", "-output", "b"}},
        {" a.x_t", {"", "a.x_t"}},
        {"\"open quote -output b", {"\"open quote -output b"}},
        {"\"closed\"x -output b", {}},
        {"\"\"", {"\"\""}},
    };
    for (const WordsCase& c : cases)
        EXPECT_EQ(CommandLine::listEntryWords(c.entry), c.words) << c.entry;

    // The limit is 127 words. The blank after the last "w" adds none, so appending one more "w"
    // makes 128, and the result is then empty instead of cut short.
    std::string many;
    for (int i = 0; i < 127; ++i)
        many += "w ";
    EXPECT_EQ(CommandLine::listEntryWords(many).size(), 127u);
    EXPECT_TRUE(CommandLine::listEntryWords(many + "w").empty()) << "128 words";
}

TEST_F(CommandLineTest, OutputNamesKeepTheirFolderOrGoIntoTheDestination) {
    struct NameCase {
        std::string destination;
        std::string name;
        std::string output;
    };
    // The last extension is replaced, so a.b.c gives a.b.jt, and quotes are dropped. A name that
    // has a folder ignores the destination, and a destination that ends with a slash does not get
    // a second one.
    const std::vector<NameCase> cases{
        {"/d/out", "a", "/d/out/a.jt"},    {"/d/out/", "\"a.step\"", "/d/out/a.jt"},
        {"/d/out", "/e/b.x_t", "/e/b.jt"}, {"/d/out", "sub/b", "sub/b.jt"},
        {"", "a.b.c", "a.b.jt"},           {"/d/out", "a.jt", "/d/out/a.jt"},
    };
    for (const NameCase& c : cases) {
        ConverterOptions named;
        // Set directly instead of through read(), so that just the joining is checked and the
        // folders need not exist.
        named.destinationFolder = c.destination;
        CommandLine(named).deriveOutputName(c.name);
        EXPECT_EQ(named.outputName, c.output) << c.destination << " " << c.name;
    }
}

TEST_F(CommandLineTest, PathsAreMadeAbsoluteWithinTheLimit) {
    // Two levels down, so that "../../x.jt" climbs back exactly to the test folder.
    fs::create_directories(folder / "one" / "two");
    const WorkingFolder deeper(folder / "one" / "two");
    std::string parent = "../../x.jt";
    ASSERT_TRUE(makeAbsolute(parent));
    EXPECT_EQ(parent, in("x.jt"));

    // A path that is absolute already is left as it is, even with ".." inside.
    std::string absolute = "/a/../b";
    ASSERT_TRUE(makeAbsolute(absolute));
    EXPECT_EQ(absolute, "/a/../b");

    // The full path is the current folder, a slash and the name. A name of room - 1 characters
    // gives pathLimit - 1 in all and fits; one more reaches pathLimit and is refused.
    const std::size_t room = pathLimit - fs::current_path().string().size() - 1;
    std::string fits(room - 1, 'f');
    EXPECT_TRUE(makeAbsolute(fits));
    std::string tooLong(room, 'f');
    EXPECT_FALSE(makeAbsolute(tooLong));
    // On refusal the argument keeps its relative text, so a caller can still name it in a message.
    EXPECT_EQ(tooLong, std::string(room, 'f'));
}

} // namespace
