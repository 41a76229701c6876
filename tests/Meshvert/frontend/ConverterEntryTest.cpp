// The converter as the 3D engine starts it: a process in a folder holding JT.config, with
// "-z JT.config -o <out> <in>", whose exit code tells whether the JT file was written.
#include "Meshvert/frontend/ConverterEntry.h"

#include "Meshvert/frontend/ConverterSettings.h"
#include "Meshvert/frontend/Vrml1FileConverter.h"
#include "Meshvert/parsers/vrml2/Vrml2Entry.h"
#include "platform/jt/JtFileReader.h"
#include "platform/jt/JtNode.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "tests/Meshvert/frontend/ToolkitTree.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>

namespace meshvert::test {
namespace {

// Starts the built converter through the shell in a temporary folder and checks its exit code, its
// printed text and the JT file it leaves. The fixture puts JT.config in the folder, and run
// collects both output streams from files there. Two of the tree tests read the written file back,
// translate the same input in this process and compare text descriptions of both trees. That
// translation runs between init and fini of the toolkit, and its tree must be released before
// fini. The last test calls the check of the header line directly.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class MeshvertProgram : public testing::Test {
protected:
    MeshvertProgram() {
        // The program is started with this folder as its working directory, so the arguments can
        // name the file as plain JT.config.
        std::filesystem::copy_file(KORVANT_FIXTURES "/Meshvert/JT.config", folder / "JT.config");
    }

    // The program run in the folder with the arguments (quoted by the caller).
    ProgramRun run(const std::string& arguments) {
        // The paths stand in single quotes so that blanks in them do not split the command. The &&
        // keeps the program from starting elsewhere when the folder cannot be entered.
        const std::string command = "cd '" + folder.path().string() +
                                    "' && '" MESHVERT_PROGRAM "' " + arguments +
                                    " > out.txt 2> err.txt";
        const int status = std::system(command.c_str());
        ProgramRun result;
        // std::system returns a wait status with the exit code encoded in it, not the code itself.
        // A shell that did not exit normally gives -1, which cannot be taken for success.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = TempFolder::read(folder / "out.txt");
        result.err = TempFolder::read(folder / "err.txt");
        return result;
    }

    // A configuration of the folder that sets nothing.
    void writePlainConfig() {
        // The unnamed stream is closed at the end of the statement, so the text is on disk before
        // the program is started.
        std::ofstream(folder / "plain.config")
            << "version \"TavrelTranslator\" 1.0.0 \"TavrelTranslator\"\n";
    }

    // The root assembly of the JT file the program wrote, read into contents; null when the
    // file cannot be read.
    static MshkAssembly* readWrittenTree(const std::string& path, JtFileContents& contents) {
        std::string error;
        EXPECT_TRUE(JtFileReader::readFile(path, contents, error)) << error;
        // The tree still belongs to contents. The pointer is valid only while the caller's
        // contents lives and must not be released by the caller.
        return MshkEntity::as<MshkAssembly>(contents.root.get());
    }

    // GoogleTest builds a new fixture for each test, so tests can use the same file names without
    // meeting each other's output.
    TempFolder folder;
};

const std::string sceneFile = VRML1_FIXTURES "/scene.wrl";

TEST_F(MeshvertProgram, WritesTheJtFileThatTheToolkitReadsBackToTheSameTree) {
    const std::string output = (folder / "engine" / "scene.jt").string();
    // The folder has to exist beforehand: an output path in an absent folder is one of the failure
    // cases below.
    std::filesystem::create_directory(folder / "engine");
    const ProgramRun result = run("-z JT.config -o '" + output + "' '" + sceneFile + "'");
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;

    JtFileContents contents;
    MshkAssembly* written = readWrittenTree(output, contents);
    ASSERT_NE(written, nullptr);

    // The same file translated here under the configuration's settings.
    MshkEntityFactory::init(0, 0, nullptr);
    ConverterSettings settings;
    // These three values repeat what the fixture's JT.config asks for. When that file changes,
    // they have to change too, or the trees differ.
    settings.HierarchyType = BySeparator;
    settings.FlatShading = true;
    settings.CollapseFaceAndLineSets = false;
    Vrml1RunState state;
    const Vrml1Translation translation{settings, state, {"", ""}};
    MshkAssembly* expected = convertVrml1File(sceneFile, "scene", translation);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(describe(written, true), describe(expected, true));
    // Comparing two translations cannot show an error that both make, so the tree is also checked
    // against a fixed text.
    EXPECT_EQ(describe(written), "scene[Body()]");
    // This tree belongs to the test, unlike the written one, and has to be gone before the toolkit
    // is shut down.
    expected->unref();
    MshkEntityFactory::fini();
}

TEST_F(MeshvertProgram, WritesTheFaceSetHierarchyWithItsStrips) {
    // Without settings in the file the defaults apply, which gives a different hierarchy from the
    // one that JT.config asks for.
    writePlainConfig();
    const std::string output = (folder / "wheel.jt").string();
    const ProgramRun result =
        run("-z plain.config -o '" + output + "' '" VRML1_FIXTURES "/wheel.wrl'");
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    JtFileContents contents;
    MshkAssembly* written = readWrittenTree(output, contents);
    ASSERT_NE(written, nullptr);
    EXPECT_EQ(describe(written, true), "wheel[LOD2(0:1,1:1) SingleIFS_1(0:2) wheel_line(0:1)]");
}

TEST_F(MeshvertProgram, WritesAVrml2SceneAsTheReaderBuildsIt) {
    const std::string input = KORVANT_FIXTURES "/Meshvert/vrml2/transform-box.wrl";
    writePlainConfig();
    const std::string output = (folder / "box.jt").string();
    const ProgramRun result = run("-z plain.config -o '" + output + "' '" + input + "'");
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    JtFileContents contents;
    MshkAssembly* written = readWrittenTree(output, contents);
    ASSERT_NE(written, nullptr);

    MshkEntityFactory::init(0, 0, nullptr);
    // Left untouched, because the plain configuration gives the program its defaults too.
    ConverterSettings settings;
    MshkAssembly* expected = convertVrml2File(input, "box", settings);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(describe(written, true), describe(expected, true));
    // The translation-only transform gave its box to the root, as the default settings ask.
    EXPECT_EQ(describe(written), "box[Transform0[] Box0(0)]");
    expected->unref();
    MshkEntityFactory::fini();
}

TEST_F(MeshvertProgram, WritesTheBoxOfAPrototypeInstanceAtTheInstancesSize) {
    writePlainConfig();
    const std::string output = (folder / "proto.jt").string();
    const ProgramRun result = run("-z plain.config -o '" + output +
                                  "' '" KORVANT_FIXTURES "/Meshvert/vrml2/proto-box.wrl'");
    ASSERT_EQ(result.exitCode, 0) << result.out << result.err;
    JtFileContents contents;
    MshkAssembly* written = readWrittenTree(output, contents);
    ASSERT_NE(written, nullptr);
    ASSERT_EQ(written->numChildren(), 1);
    MshkHierarchy* child = nullptr;
    // getChild and getShape each hand out a reference, which the unref calls below give back.
    written->getChild(0, child);
    // Gives null when the child is some other kind of node, which the next check reports instead
    // of crashing.
    auto* part = dynamic_cast<MshkPart*>(child);
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->numShapes(), 1);
    MshkShape* shape = nullptr;
    int level = 0;
    part->getShape(0, shape, level);
    // The box is copied out before the shape and the part are released.
    const JtBBox bounds = dynamic_cast<JtNode&>(shape->object()).bBoxRaw();
    shape->unref();
    child->unref();
    // A box with edges of 3 around the origin reaches from -1.5 to 1.5. VRML's default box has
    // edges of 2 and would end at 1, so a size lost on the way from the instance would show.
    EXPECT_EQ(bounds.min, (JtBBox::Point{-1.5, -1.5, -1.5}));
    EXPECT_EQ(bounds.max, (JtBBox::Point{1.5, 1.5, 1.5}));
}

struct FailureCase {
    const char* name;
    // A std::string, unlike the other fields, because some arguments contain the test's folder,
    // known only at run time.
    std::string arguments;
    const char* message;
};

TEST_F(MeshvertProgram, EndsWithAFailureCodeAndTheReasonWhenNothingIsWritten) {
    const std::string missingFolder = (folder / "absent" / "out.jt").string();
    const FailureCase cases[] = {
        {"missing input", "-z JT.config -o out.jt '" + (folder / "none.wrl").string() + "'",
         "ERROR: Unable to open "},
        {"unreadable configuration", "-z absent.config -o out.jt '" + sceneFile + "'",
         "ERROR: -64\nError reading config file: absent.config\nDefault parameters will be used\n"},
        {"unwritable output folder", "-z JT.config -o '" + missingFolder + "' '" + sceneFile + "'",
         "ERROR:  cannot write "},
    };
    for (const FailureCase& c : cases) {
        // Names the case in the message of a check that fails inside the loop.
        SCOPED_TRACE(c.name);
        const ProgramRun result = run(c.arguments);
        EXPECT_NE(result.exitCode, 0);
        // The reason may be on either stream, so both are searched as one text. The messages are
        // given only as far as they do not depend on a path.
        EXPECT_NE((result.out + result.err).find(c.message), std::string::npos)
            << result.out << result.err;
    }
}

TEST_F(MeshvertProgram, PrintsTheUsagePageAndTheBuildInformation) {
    // An input is named as well, to show that the usage page replaces the translation: no scene.jt
    // may appear.
    const ProgramRun usage = run("-h '" + sceneFile + "'");
    EXPECT_EQ(usage.exitCode, 0);
    EXPECT_NE(usage.err.find("USAGE:\n\t"), std::string::npos);
    EXPECT_NE(usage.err.find("\t-z <file>     Load export config info from <file>\n"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder / "scene.jt"));
    // Needs no input file. Like the usage page, the text goes to the error stream although the
    // exit code is 0.
    const ProgramRun information = run("-i");
    EXPECT_EQ(information.exitCode, 0);
    EXPECT_NE(information.err.find("\n  MSHK interface to VRML 1.0/2.0 and Inventor, version "
                                   "4.3 build(63)\n"),
              std::string::npos);
}

TEST_F(MeshvertProgram, ReportsASecondOutputAndKeepsTheFirst) {
    // A second -o is reported but does not stop the run, so the code is still 0 and the first name
    // is used.
    const ProgramRun result = run("-z JT.config -o a.jt -o b.jt '" + sceneFile + "'");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.err.find("ERROR:  Output file already specified\nignoring b.jt\n"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "a.jt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "b.jt"));
}

TEST_F(MeshvertProgram, TranslatesTheListedFilesInsteadOfTheNamedOnes) {
    std::filesystem::copy_file(VRML1_FIXTURES "/wheel.wrl", folder / "listed.wrl");
    // This file exists and could be translated, so its missing output below shows that the list
    // replaced it.
    std::filesystem::copy_file(VRML1_FIXTURES "/part.iv", folder / "named.iv");
    std::ofstream(folder / "inputs.txt") << "listed.wrl\n";
    // Without -o the files go to the configuration's output directory.
    std::filesystem::create_directory(folder / "out");
    // The output folder is written as a full path, and the program makes the output name from the
    // input's: listed.wrl gives listed.jt.
    std::ofstream(folder / "list.config")
        << "version \"TavrelTranslator\" 1.0.0 \"TavrelTranslator\"\n"
        << "TavrelTranslator {\n\tOutputDirectory = \"" << (folder / "out").string() << "\"\n}\n";
    const ProgramRun result = run("-z list.config -l inputs.txt named.iv");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("\nTranslating file: listed.wrl\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "out" / "listed.jt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "out" / "named.jt"));

    // A blank separates names just as a line end does. The file that cannot be opened does not end
    // the run, but it turns the exit code to 1.
    std::ofstream(folder / "inputs.txt") << "listed.wrl gone.wrl\n";
    const ProgramRun missing = run("-z list.config -l inputs.txt");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("\nERROR:  cannot open file gone.wrl\n        Continuing...\n"),
              std::string::npos);
    // Without the list itself there is nothing to go on with, so the program exits. This message
    // goes to the normal output, the one for a single missing file to the error stream.
    const ProgramRun noList = run("-z list.config -l absent.txt");
    EXPECT_EQ(noList.exitCode, 1);
    EXPECT_NE(noList.out.find("ERROR:  Unable to open list file: absent.txt\n        Exiting...\n"),
              std::string::npos);
}

// The header has to match up to "ascii": what follows it is ignored, a line end is not needed, and
// "utf8" in its place is refused.
TEST(ConverterInput, TellsVrml1AndInventorFilesByTheirFirstLine) {
    TempFolder folder;
    const std::pair<const char*, bool> cases[] = {
        {"#VRML V1.0 ascii trailing\n", true}, {"#Inventor V2.0 ascii\n", true},
        {"#Inventor V2.1 ascii", true},        {"#VRML V1.0 utf8\n", false},
        {"#VRML V2.0 utf8\n", false},          {"", false},
    };
    for (const auto& [firstLine, vrml1] : cases) {
        // Opening the file for writing empties it, so every round sees only its own header. The
        // last one leaves an empty file.
        std::ofstream(folder / "in.wrl") << firstLine;
        EXPECT_EQ(isVrml1File((folder / "in.wrl").c_str()), vrml1) << firstLine;
    }
    // A file that cannot be opened counts as not VRML 1 and is not reported as an error here.
    EXPECT_FALSE(isVrml1File((folder / "absent.wrl").c_str()));
}

} // namespace
} // namespace meshvert::test
