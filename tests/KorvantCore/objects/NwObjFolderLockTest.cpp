#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ClassLibraryCatalog.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/util/LockText.h"
#include "KorvantCore/util/PasswordPrompt.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/objects/LibraryFixtures.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/TempFolder.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

class FolderLockTest : public ObjectModelTest {
protected:
    static std::string lockTextOf(const char* password) {
        return encryptToLockText(password).value();
    }
    // A folder locked with the password.
    NwObjFolder* locked(NwObj* location, const char* name, const char* password) {
        NwObjFolder* made = folder(location, name);
        made->setLockText(lockTextOf(password));
        return made;
    }
    std::string lockCall(const std::string& arguments) {
        return evaluate("-> any\n.Lib.lockFolder(" + arguments + ")\nreturn true").error;
    }
};

TEST_F(FolderLockTest, TheNearestFolderWithALockTextDecidesThePlacesState) {
    NwObjFolder* lib = locked(root, "Lib", "secret");
    NwObjFolder* inner = folder(lib, "Inner");
    NwObjFolder* hole = folder(inner, "Hole");
    hole->setLockText(std::string());
    NwObjFolder* belowHole = folder(hole, "BelowHole");
    NwObjFolder* relocked = locked(belowHole, "Relocked", "other");
    TestObject* station = object(inner, "Station");
    struct Case {
        NwObj* place;
        NwObjFolder* locking;
    } cases[] = {
        {root, nullptr}, {lib, lib},           {inner, lib},         {station, lib},
        {hole, nullptr}, {belowHole, nullptr}, {relocked, relocked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place->getName());
        EXPECT_EQ(NwObjFolder::lockingFolder(c.place), c.locking);
    }
    lib->setFolderFlag(NwObjFolder::folderUnlocked, true);
    EXPECT_EQ(NwObjFolder::lockingFolder(station), nullptr) << "unlocked since the start";
    EXPECT_EQ(NwObjFolder::lockingFolder(relocked), relocked);
}

TEST_F(FolderLockTest, WithoutShiftALockedFolderOrLibraryOnlyTellsAndStaysLocked) {
    NwObjFolder* lib = locked(root, "Lib", "secret");
    NwObjFolder* parts = folder(lib, "Parts");
    EXPECT_EQ(parts->askUnlockPassword(false), 1);
    EXPECT_NE(console.output.find("The folder '.Lib.Parts' is locked."), std::string::npos);
    auto info = std::make_unique<LibraryInfo>();
    info->setName("Conveyors");
    lib->setLibraryInfo(std::move(info));
    EXPECT_EQ(lib->askUnlockPassword(false), 1);
    EXPECT_NE(console.output.find("The library 'Conveyors' is locked."), std::string::npos);
    EXPECT_EQ(lib->askUnlockPassword(true), 1) << "without boxes nobody is asked";
    EXPECT_FALSE(lib->hasFolderFlag(NwObjFolder::folderUnlocked));
}

TEST_F(FolderLockTest, WithoutAPasswordDialogNobodyIsAskedAndTheFolderStaysLocked) {
    NwObjFolder* lib = locked(root, "Lib", "secret");
    ASSERT_EQ(PasswordPrompt::installed(), nullptr) << "the kernel alone has no windows";
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed presumed;
    whenBoxShows([](QMessageBox& box) { press(box, "OK"); });
    EXPECT_EQ(lib->askUnlockPassword(true), 1);
    EXPECT_FALSE(lib->hasFolderFlag(NwObjFolder::folderUnlocked));
}

TEST_F(FolderLockTest, LockFolderSetsRemovesAndOpensLocksWithTheRightPassword) {
    NwObjFolder* lib = folder(root, "Lib");
    EXPECT_EQ(lockCall("true, \"\", \"secret\""), "");
    EXPECT_EQ(lib->lockText(), lockTextOf("secret"));
    EXPECT_EQ(NwObjFolder::lockingFolder(lib), lib);

    EXPECT_NE(lockCall("false, \"wrong\"").find("Incorrect password."), std::string::npos);
    EXPECT_EQ(lib->lockText(), lockTextOf("secret")) << "nothing changes";

    lib->setFolderFlag(NwObjFolder::folderUnlocked, true);
    EXPECT_EQ(lockCall("false, \"secret\""), "");
    EXPECT_EQ(lib->lockText(), std::string()) << "explicitly unlocked";
    EXPECT_FALSE(lib->hasFolderFlag(NwObjFolder::folderUnlocked));

    EXPECT_EQ(lockCall("void, \"\""), "");
    EXPECT_EQ(lib->lockText(), std::nullopt) << "follows the folders above again";

    EXPECT_NE(lockCall("true, \"\"").find("3 expected"), std::string::npos);
    EXPECT_NE(lockCall("1, \"\"").find("expecting void or boolean"), std::string::npos)
        << lockCall("1, \"\"");
    EXPECT_NE(lockCall("true, \"\", \"\", true").find("argument 3 is out of the allowed range"),
              std::string::npos);
    EXPECT_EQ(lib->lockText(), std::nullopt);
}

TEST_F(FolderLockTest, LockFolderAsksForThePasswordOfTheEnclosingLock) {
    NwObjFolder* outer = locked(root, "Outer", "outer");
    NwObjFolder* lib = folder(outer, "Lib");
    auto call = [&](const std::string& arguments) {
        return evaluate("-> any\n.Outer.Lib.lockFolder(" + arguments + ")\nreturn true").error;
    };
    EXPECT_NE(call("void, \"\"").find("Incorrect password."), std::string::npos);
    EXPECT_EQ(call("void, \"outer\""), "") << "void on a folder without own lock";
    EXPECT_EQ(lib->lockText(), std::nullopt);
    EXPECT_EQ(call("false, \"outer\""), "");
    EXPECT_EQ(lib->lockText(), std::string());
    EXPECT_EQ(NwObjFolder::lockingFolder(lib), nullptr) << "a hole in the locked tree";
}

TEST_F(FolderLockTest, LockingWithEncryptionEncryptsTheMethodsOfTheSubtree) {
    NwObjFolder* lib = folder(root, "Lib");
    TestMethod* plain = method(lib, "Plain");
    plain->core().setSource("print 1");
    NwObjFolder* sub = folder(lib, "Sub");
    TestMethod* deeper = method(sub, "Deeper");
    deeper->core().setSource("print 2");
    TestMethod* outside = method(root, "Outside");
    outside->core().setSource("print 3");

    EXPECT_EQ(lockCall("true, \"\", \"secret\", true"), "");
    EXPECT_TRUE(plain->core().isEncrypted());
    EXPECT_TRUE(deeper->core().isEncrypted());
    EXPECT_FALSE(outside->core().isEncrypted());
    ASSERT_TRUE(plain->core().plainSourceFor("secret").has_value());
    EXPECT_STREQ(plain->core().plainSourceFor("secret")->c_str(), "print 1");
}

TEST_F(FolderLockTest, AMethodInAPrimitiveObjectIsNotEncrypted) {
    NwObjFolder* lib = folder(root, "Lib");
    NwObjFolder* primitive = folder(lib, "Primitive");
    primitive->setFlag(NwObj::flagPrimitive, true);
    TestMethod* inside = method(primitive, "Inside");
    inside->core().setSource("print 1");
    lib->encryptMethods("secret");
    EXPECT_FALSE(inside->core().isEncrypted());
}

struct LibraryCase {
    const char* arguments;
    const char* error; // "" for none
    const char* version;
};

TEST_F(FolderLockTest, SetLibraryInfoMakesALibraryUnderItsRules) {
    NwObjFolder* lib = folder(root, "Lib");
    const LibraryCase cases[] = {
        {"\"Conveyors\", \"1.0\"", "", "1.0"},
        {"\"Conveyors\", \"v1\"", "argument 2 is out of the allowed range", "1.0"},
        {"\"Conveyors\", \"123456789012345\"", "", "123456789012345"},
        {"\"Conveyors\", \"1234567890123456\"", "argument 2 is out", "123456789012345"},
        {"\"Conveyors\", \"2.0\", \"About\", true, true", "", "2.0"},
        {"\"Conveyors\", \"3.0\", \"\", false, false", "argument 5 is out", "3.0"},
    };
    for (const LibraryCase& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string error =
            evaluate(std::string("-> any\n.Lib.setLibraryInfo(") + c.arguments + ")\nreturn true")
                .error;
        if (*c.error)
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        else
            EXPECT_EQ(error, "");
        ASSERT_NE(lib->libraryInfo(), nullptr);
        EXPECT_EQ(lib->libraryInfo()->version(), c.version);
    }
    const LibraryInfo& info = *lib->libraryInfo();
    EXPECT_EQ(info.description(), std::nullopt) << "an empty text gives none";
    EXPECT_FALSE(info.requires3D()) << "the other changes take effect";
    EXPECT_TRUE(info.prohibitsAccess()) << "cannot be switched off";
    EXPECT_TRUE(lib->hasFolderFlag(NwObjFolder::folderRoot));

    EXPECT_EQ(evaluate("-> any\n.Lib.setLibraryInfo(\"\", \"1\")\nreturn true").error, "");
    EXPECT_EQ(lib->libraryInfo(), nullptr) << "an empty name removes the record";
    EXPECT_NE(evaluate("-> any\nbasis.setLibraryInfo(\"X\", \"1\")\nreturn true")
                  .error.find("Only a folder can be a library."),
              std::string::npos);
}

TEST_F(FolderLockTest, GetLibraryInfoWritesItsOutArguments) {
    NwObjFolder* lib = folder(root, "Lib");
    EXPECT_EQ(evaluate("-> boolean\nreturn .Lib.getLibraryInfo").text, "false");
    auto info = std::make_unique<LibraryInfo>();
    info->setName("Conveyors");
    info->setVersion("2.1");
    info->setDescription(std::string("Belts"));
    info->setRequires3D(true);
    lib->setLibraryInfo(std::move(info));
    Answer answer = evaluate("-> string\nvar n, v, d, f: string\nvar r, p: boolean\n"
                             "if .Lib.getLibraryInfo(n, v, d, f, r, p)\n"
                             "return n + \"/\" + v + \"/\" + d + \"/\" + f + \"/\" + to_str(r) + "
                             "\"/\" + to_str(p)\nend\nreturn \"none\"");
    EXPECT_EQ(answer.error, "");
    EXPECT_EQ(answer.text, "Conveyors/2.1/Belts//true/true");
    EXPECT_EQ(evaluate("-> string\nvar n: string\n.Lib.getLibraryInfo(n)\nreturn n").text,
              "Conveyors");
    EXPECT_NE(evaluate("-> boolean\nvar n, v, d, f: string\n"
                       "return .Lib.getLibraryInfo(n, v, d, f, true)")
                  .error.find("Expecting a local variable"),
              std::string::npos);
}

TEST_F(FolderLockTest, GetLibraryInfoGivesTheFileOfTheLoadedVersion) {
    TempFolder files;
    writeLibraryFixtures(files.path());
    ClassLibraryCatalog& catalog = ClassLibraryCatalog::instance();
    catalog.startLibraryScan(files.path(), {});
    NwObjFolder* belts = folder(folder(root, "Free"), "Belts");
    auto info = std::make_unique<LibraryInfo>();
    info->setName("Belts");
    info->setVersion("1.0");
    belts->setLibraryInfo(std::move(info));
    folder(root, "Local")->setLibraryInfo(std::make_unique<LibraryInfo>());
    // The scan may still run: the member waits for it.
    const char* fileOf =
        "-> string\nvar n, v, d, f: string\n%.getLibraryInfo(n, v, d, f)\nreturn f";
    auto fileOfLibrary = [&](const std::string& path) {
        std::string source = fileOf;
        source.replace(source.find('%'), 1, path);
        return evaluate(source).text;
    };
    const std::string file = fileOfLibrary(".Free.Belts");
    EXPECT_EQ(std::filesystem::path(file).filename(), "Belts.lib");
    EXPECT_EQ(std::filesystem::path(file).parent_path().parent_path().parent_path(), files.path())
        << file;
    EXPECT_EQ(fileOfLibrary(".Local"), "") << "a library only the model has has no file";
    catalog.waitForLibraryScan();
}

TEST_F(FolderLockTest, ADerivedClassGoesToAnUnlockedFolderOfTheLockedOne) {
    NwObjFolder* open = folder(root, "Open");
    EXPECT_EQ(NwObjFolder::unlockedFolderFor(*open), open);
    NwObjFolder* lib = locked(root, "Lib", "secret");
    NwObjFolder* inner = folder(lib, "Inner");
    NwObjFolder* first = folder(lib, "First");
    first->setLockText(std::string());
    NwObjFolder* stillLocked = folder(lib, "Other");
    stillLocked->setLockText(lockTextOf("x"));
    NwObjFolder* second = folder(lib, "Second");
    second->setLockText(std::string());
    EXPECT_EQ(NwObjFolder::unlockedFolderFor(*inner), first) << "the first in tree order";
    NwObjFolder* publicFolder = folder(lib, "PUBLIC");
    publicFolder->setLockText(std::string());
    EXPECT_EQ(NwObjFolder::unlockedFolderFor(*inner), publicFolder) << "\"public\" first";

    NwObjFolder* bare = locked(root, "Bare", "secret");
    NwObjFolder* made = NwObjFolder::unlockedFolderFor(*bare);
    ASSERT_NE(made, bare);
    EXPECT_STREQ(made->getName(), "Public");
    EXPECT_EQ(made->location(), bare);
    EXPECT_EQ(made->lockText(), std::string());
    EXPECT_NE(console.output.find("The derived class will be moved to the unlocked folder "
                                  "'.Bare.Public'."),
              std::string::npos);
    EXPECT_EQ(NwObjFolder::unlockedFolderFor(*bare), made) << "made once";
}

TEST_F(FolderLockTest, LockLibraryLocksAndUnlocksWithThePassword) {
    NwObjFolder* lib = folder(root, "Lib");
    EXPECT_TRUE(lib->lockLibrary(false, "x")) << "already unlocked";
    EXPECT_TRUE(lib->lockLibrary(true, "secret"));
    EXPECT_EQ(lib->lockText(), lockTextOf("secret"));
    EXPECT_TRUE(lib->lockLibrary(true, "other")) << "already locked";
    EXPECT_EQ(lib->lockText(), lockTextOf("secret"));
    lib->setFolderFlag(NwObjFolder::folderUnlocked, true);
    EXPECT_FALSE(lib->lockLibrary(false, "wrong"));
    EXPECT_NE(console.output.find("Incorrect password."), std::string::npos);
    EXPECT_TRUE(lib->lockLibrary(false, "secret"));
    EXPECT_EQ(lib->lockText(), std::nullopt);
    EXPECT_FALSE(lib->hasFolderFlag(NwObjFolder::folderUnlocked));
}

TEST_F(FolderLockTest, LockingALibraryOffersToEncryptItsMethods) {
    NwObjFolder* lib = folder(root, "Lib");
    TestMethod* inside = method(lib, "Inside");
    inside->core().setSource("print 1");
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed presumed;
    const char* answers[] = {"No", "Yes"};
    for (const char* pressed : answers) {
        SCOPED_TRACE(pressed);
        QString asked;
        whenBoxShows([&](QMessageBox& box) {
            asked = box.text();
            press(box, pressed);
        });
        ASSERT_TRUE(lib->lockLibrary(true, "secret"));
        EXPECT_EQ(asked, QStringLiteral("Do you want to encrypt all methods of the library, too?"));
        EXPECT_EQ(inside->core().isEncrypted(), std::string(pressed) == "Yes");
        lib->setLockText(std::nullopt);
    }
}

TEST_F(FolderLockTest, MovingLibrariesAsksWhetherTheyStayLibraries) {
    NwObjFolder* moved = folder(root, "Moved");
    EXPECT_TRUE(moved->confirmLibraryPathChange(nullptr)) << "no library inside";
    NwObjFolder* lib = folder(moved, "Lib");
    lib->setLibraryInfo(std::make_unique<LibraryInfo>());
    NwObjFolder* otherLib = folder(root, "OtherLib");
    otherLib->setLibraryInfo(std::make_unique<LibraryInfo>());
    NwObjFolder* insideLibrary = folder(otherLib, "Target");

    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed presumed;
    struct Case {
        const char* pressed;
        NwObjFolder* target;
        bool answer;
        bool staysLibrary;
    } cases[] = {
        {"Cancel", nullptr, false, true},
        {"No", insideLibrary, false, true},
        {"No", nullptr, true, true},
        {"Yes", insideLibrary, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        QString asked;
        whenBoxShows([&](QMessageBox& box) {
            asked = box.text();
            if (c.target && std::string(c.pressed) == "No")
                QTimer::singleShot(0, [] { whenBoxShows([](QMessageBox& b) { press(b, "OK"); }); });
            press(box, c.pressed);
        });
        EXPECT_EQ(moved->confirmLibraryPathChange(c.target), c.answer);
        EXPECT_TRUE(asked.startsWith("You are about to change the path of one or more libraries."));
        EXPECT_EQ(lib->libraryInfo() != nullptr, c.staysLibrary);
    }
}

TEST_F(FolderLockTest, ARenamedLibraryKeepsItsOldPathOrBecomesAnother) {
    NwObjFolder* lib = folder(root, "Lib");
    auto info = std::make_unique<LibraryInfo>();
    info->setAlternativePaths(".Before");
    lib->setLibraryInfo(std::move(info));
    CommandLineOptions::setNoMessageBox(false);
    ScreenPresumed presumed;
    QString asked;
    whenBoxShows([&](QMessageBox& box) {
        asked = box.text();
        press(box, "No");
    });
    ASSERT_TRUE(lib->setName("Renamed", 1));
    EXPECT_TRUE(asked.startsWith("The path to the library 'no-name' has been changed."));
    EXPECT_EQ(lib->libraryInfo()->alternativePaths(),
              (std::vector<std::string>{".Before", ".Lib"}));
    whenBoxShows([](QMessageBox& box) { press(box, "Yes"); });
    ASSERT_TRUE(lib->setName("Other", 1));
    EXPECT_TRUE(lib->libraryInfo()->alternativePaths().empty()) << "a different library now";
}

TEST_F(FolderLockTest, ALockedFolderKeepsItsLockThroughTheFile) {
    NwObjFolder* lib = folder(root, "Lib");
    // A password long enough that its lock text runs over more than one line.
    const std::string password(120, 'p');
    ASSERT_TRUE(lib->lockLibrary(true, password.c_str()));
    KeywordTextFile file;
    const std::string text = file.write([&](ObjFileWriter& writer) { lib->writeTo(writer); });
    lib->destroyNow();
    ObjFileReader& reader = file.read();
    ClassFactory::Creator create = ClassFactory::find(reader.peekKeyword());
    ASSERT_NE(create, nullptr);
    reader.consumeKeyword();
    auto* read = static_cast<NwObjFolder*>(create(NwObj::modeCopy));
    read->readFrom(reader);
    root->adopt(read, false);
    EXPECT_EQ(read->lockText(), lockTextOf(password.c_str()));
    EXPECT_EQ(NwObjFolder::lockingFolder(read), read);
    EXPECT_TRUE(read->isLockPassword(password));
    KeywordTextFile again;
    EXPECT_EQ(again.write([&](ObjFileWriter& writer) { read->writeTo(writer); }), text);
}

} // namespace
