/*
 * Checks path values: parsing and printing, equality, resolution to objects, targets and methods,
 * and the trip through keyword text. PathVarTest supplies the parsing helper, ResolutionTest adds
 * a small object tree, and PathVarFileTest adds a file that is written and read back. The reading
 * tests write their text, register saved objects where a number must be found, read the values and
 * then call PathVar::relocatePending, which settles the values still waiting. The waiting list and
 * the tables of saved and copied objects are reached through static calls, so what one test leaves
 * there can reach the next.
 */
#include "KorvantCore/util/PathVar.h"

#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

class PathVarTest : public ObjectModelTest {
protected:
    // A null or empty text gives a void value, and so does an asterisk text that leads to no
    // object. A test that needs a path or a link has to check the kind itself.
    static PathVar parsed(const char* text) {
        PathVar value;
        value.assignText(text);
        return value;
    }
};

// One text and what parsing it must give. A leading dot sets absolute and is not counted as a
// separator: ".Zorbia.Quelm.Travin" has 2, as the text without the dot has.
struct TextCase {
    const char* text;
    bool absolute;
    // Counts the dots and colons read from the text, not those printed.
    std::int32_t separators;
    const char* printed;
    // Cleared where printing puts in an index 0 that the text did not have. "Zorbia:Quelm" has one
    // separator, but its printed form "Zorbia:0.Quelm" reads back with two, so the values differ.
    bool wellFormed = true; // the printed text parses to an equal path
};

// Interned names keep the spelling they were first interned in, so the tests use names that no
// table of the core carries.
TEST_F(PathVarTest, PathTextsParseAndPrintBack) {
    const TextCase cases[] = {
        {".Zorbia.Quelm.Travin", true, 2, ".Zorbia.Quelm.Travin"},
        {"Zorbia.Quelm.Travin", false, 2, "Zorbia.Quelm.Travin"},
        {"Station:3", false, 1, "Station:3"},
        {"Frame.Station:12.Part", false, 3, "Frame.Station:12.Part"},
        {"Station: 7", false, 1, "Station:7"},
        {".", true, 0, "."},
        {"~.Method", false, 1, "~.Method"},
        {"Zorbia.", false, 1, "Zorbia."},
        // An index may be followed by a name without a separator, and two indexes in a row
        // read the second number as a name; neither overruns the path's slots.
        {"Zorbia:Quelm", false, 1, "Zorbia:0.Quelm", false},
        {"Zorbia:3:4", false, 2, "Zorbia:3.4"},
        {"Zorbia:Quelm:Travin:Pondrex:Vulk", false, 4, "Zorbia:0.Quelm:0.Travin:0.Pondrex:0.Vulk",
         false},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        PathVar value = parsed(c.text);
        EXPECT_EQ(value.kind(), PathVar::kindPath);
        EXPECT_EQ(value.isAbsolute(), c.absolute);
        EXPECT_EQ(value.separatorCount(), c.separators);
        EXPECT_EQ(value.getPath(), c.printed);
        if (c.wellFormed) {
            // Parsing the printed text again catches a wrong slot or separator that the spelling
            // alone would not show.
            EXPECT_EQ(parsed(value.getPath()->c_str()), value) << "the printed text parses equal";
        }
    }
    // "Station:3": one separator and three slots, the name, the index marker and the number.
    EXPECT_EQ(parsed("Station:3").contentSize(), parsed("Zorbia.Quelm.Travin").contentSize());
}

// A text whose first name would be ":" names nothing: that name could not be told from the
// index marker.
TEST_F(PathVarTest, AFirstNameThatIsAColonNamesNothing) {
    // What follows the colon does not help: ":.Quelm" holds a usable second name and still gives a
    // void value, not a path that starts there.
    for (const char* text : {":", "::", "::Quelm", ":.Quelm", "::5"}) {
        SCOPED_TRACE(text);
        PathVar value = parsed(text);
        EXPECT_EQ(value.kind(), PathVar::kindVoid);
        EXPECT_EQ(value.resolveObject(nullptr), nullptr);
    }
    EXPECT_EQ(parsed(":Quelm").getPath(), ":Quelm") << "a colon that opens a longer name stays";
}

// One differing part is enough: "A:3" and "A:4" share the name and differ in the index, and "A.B"
// is not equal to the longer path it begins.
TEST_F(PathVarTest, EqualityComparesKindNamesIndexesAndTheAbsoluteFlag) {
    EXPECT_NE(parsed(".A.B.C"), parsed("A.B.C"));
    EXPECT_EQ(parsed("A.B.C"), parsed("A.B.C"));
    EXPECT_NE(parsed("A:3"), parsed("A:4"));
    EXPECT_NE(parsed("A.B"), parsed("A.B.C"));
    EXPECT_EQ(PathVar(), PathVar());
    EXPECT_NE(parsed("A"), PathVar());

    PathVar copy = parsed(".Models.Frame");
    PathVar assigned;
    assigned = copy;
    // Self-assignment must keep the value; an assignment that cleared its target before copying
    // would lose the path here.
    assigned = assigned;
    EXPECT_EQ(assigned, copy);
    // A null source, an empty text and a null text are all accepted and leave the value void, so
    // callers need no test of their own.
    assigned.copyFrom(nullptr);
    EXPECT_TRUE(assigned.isVoid());
    assigned.assignText("");
    EXPECT_TRUE(assigned.isVoid());
    assigned.assignText(nullptr);
    EXPECT_TRUE(assigned.isVoid());
}

TEST_F(PathVarTest, AnObjectReferenceFollowsARenameAndPrintsAQuestionMarkOnceDeleted) {
    NwObjFolder* a = folder(root, "A");
    TestObject* b = object(a, "B");
    // The asterisk form is looked up from the root while it is parsed. The result is a link to the
    // object, not names to search later, which is why it survives the renames below.
    PathVar reference = parsed("*.A.B");
    ASSERT_EQ(reference.kind(), PathVar::kindLink);
    EXPECT_EQ(reference.linkedObject(), b);
    EXPECT_EQ(reference.getPath(), "*.A.B");
    PathVar copy = reference;

    // The printed path is built from the present names of the object and its folder, so a rename
    // on either level shows without touching the reference.
    b->setName("C", 0);
    a->setName("Renamed", 0);
    EXPECT_EQ(reference.getPath(), "*.Renamed.C");
    EXPECT_EQ(reference.resolveObject(nullptr), b);

    // Deletion has to reach the links to the object, the copy included, or resolveObject would
    // hand out a dangling pointer. A lost link prints "(?)", while a void value has no path text.
    b->deleteObject();
    EXPECT_EQ(reference.getPath(), "(?)");
    EXPECT_EQ(reference.resolveObject(nullptr), nullptr);
    EXPECT_EQ(reference, copy) << "two lost links are equal";
    char text[8];
    reference.copyPathText(text, sizeof text);
    EXPECT_STREQ(text, "(?)");

    // "*." names the root itself. An asterisk text that finds nothing gives a void value rather
    // than a lost link.
    EXPECT_EQ(parsed("*.").linkedObject(), root);
    EXPECT_TRUE(parsed("*.A.Missing").isVoid());
    EXPECT_TRUE(parsed("*A").isVoid()) << "a reference must start with \"*.\"";
}

// Lists and model objects share the link kind but are asked for separately: linkedObject and
// resolveObject answer null for a list, and resolveTarget leads to it. The context b is passed to
// show that a link does not fall back on it.
TEST_F(PathVarTest, ALinkToAListLeadsToTheListAsATargetOnlyUntilTheListIsGone) {
    TestObject* b = object(root, "B");
    PathVar link;
    {
        // The table lives only in this block while link is declared outside, so link outlives the
        // list. copy and relinked come after the table and are destroyed before it.
        Table table(nullptr, List::copyMode);
        link.assignList(&table);
        ASSERT_EQ(link.kind(), PathVar::kindLink);
        EXPECT_EQ(link.linkedList(), &table);
        EXPECT_EQ(link.linkedObject(), nullptr) << "a list is no model object";
        EXPECT_EQ(link.resolveObject(b), nullptr);
        EXPECT_EQ(link.resolveTarget(b, b), &table);
        EXPECT_EQ(link.resolveMethod(b, b), nullptr);
        // The list's own path follows the asterisk; for a list without a path the asterisk stands
        // alone.
        EXPECT_EQ(link.getPath(), "*" + table.getPath().value_or(""));
        const PathVar copy = link;
        EXPECT_EQ(copy.linkedList(), &table);
        EXPECT_EQ(copy, link);
        PathVar relinked = link;
        // A link holds an object or a list, not both, so taking b must drop the table.
        relinked.assignObject(b);
        EXPECT_EQ(relinked.linkedObject(), b);
        EXPECT_EQ(relinked.linkedList(), nullptr);
        EXPECT_NE(relinked, link);
    }
    // The table is destroyed by now. The link must have been cleared by that, as by the deletion
    // of an object, and resolve to null instead of the dead list.
    EXPECT_EQ(link.linkedList(), nullptr);
    EXPECT_EQ(link.resolveTarget(b, b), nullptr);
    EXPECT_EQ(link.getPath(), "(?)");
    link.assignList(nullptr);
    EXPECT_TRUE(link.isVoid());
}

// The resolving tests share one tree: root holds the folders Models and Library, Models holds the
// folder Frame, and Frame holds the object Station and the method Run. Machine lies in Library,
// the one folder the set-up marks as a root.
class ResolutionTest : public PathVarTest {
protected:
    void SetUp() override {
        // The base set-up goes first because the folders below are created in root.
        PathVarTest::SetUp();
        models = folder(root, "Models");
        frame = folder(models, "Frame");
        station = object(frame, "Station");
        library = folder(root, "Library");
        library->setFolderFlag(NwObjFolder::folderRoot, true);
        machine = object(library, "Machine");
        run = method(frame, "Run");
    }

    // Plain pointers into the tree, filled anew for each test; this fixture does not delete what
    // they point to.
    NwObjFolder* models = nullptr;
    NwObjFolder* frame = nullptr;
    NwObjFolder* library = nullptr;
    TestObject* station = nullptr;
    TestObject* machine = nullptr;
    TestMethod* run = nullptr;
};

// A relative path starts at the context, an absolute one at the root whatever the context is:
// ".Models.Frame.Station" is found from Library, which does not contain it.
TEST_F(ResolutionTest, PathsResolveFromTheirContextOrTheRootFolder) {
    EXPECT_EQ(parsed("Frame.Station").resolveObject(models), station);
    EXPECT_EQ(parsed(".Models.Frame.Station").resolveObject(library), station);
    EXPECT_EQ(parsed("Models.Frame").resolveObject(nullptr), frame) << "no context: the root";
    EXPECT_EQ(parsed("Frame.Nothing").resolveObject(models), nullptr);
    // "~" steps from the context to the folder it lies in. "~.~.Frame" goes from Station to Frame,
    // on to Models, and down to Frame again.
    EXPECT_EQ(parsed("~").resolveObject(station), frame);
    EXPECT_EQ(parsed("~.~.Frame").resolveObject(station), frame)
        << "a later ~ is the member Location, read on the current object";
    EXPECT_EQ(parsed("~.Run").resolveObject(station), run);
    EXPECT_EQ(parsed(".").resolveObject(station), root);
    EXPECT_EQ(parsed("root").resolveObject(station), station);
    EXPECT_EQ(parsed("Station:1").resolveObject(frame), nullptr) << "no moving units here";
}

TEST_F(ResolutionTest, RootfolderIsTheLibraryRootAboveTheClass) {
    // The instance is placed in Models, which has no root mark above it, yet "rootfolder" gives
    // Library. The search goes by Machine, from which the instance is derived, and not by the
    // instance's own place.
    NwObj* instance = machine->cloneObject(NwObj::modeDerive);
    models->adopt(instance, false);
    EXPECT_EQ(parsed("rootfolder").resolveObject(instance), library);
    EXPECT_EQ(parsed("rootfolder.Machine").resolveObject(instance), machine);
    EXPECT_EQ(parsed("rootfolder").resolveObject(station), nullptr)
        << "no folder marked as root above the class";
}

// resolveTarget gets a context and a self object. resolveObject has no self argument, so "self" is
// an ordinary name to it and finds nothing. With a null self object the context stands in, hence
// frame.
TEST_F(ResolutionTest, SelfNamesTheSelfObjectOnlyForTargetsAndMethods) {
    EXPECT_EQ(parsed("self").resolveObject(frame), nullptr);
    EXPECT_EQ(parsed("self").resolveTarget(frame, station), station);
    EXPECT_EQ(parsed("self").resolveTarget(frame, nullptr), frame);
    // Children are looked up before the word gets its special meaning, so the call that gave
    // station above now gives this child.
    TestObject* named = object(frame, "self");
    EXPECT_EQ(parsed("self").resolveTarget(frame, station), named) << "a child named self wins";
}

// resolveMethod answers the method's core, not the method object, and null when the path ends at
// something else, such as Station. A link already holds its object and needs no context.
TEST_F(ResolutionTest, MethodPathsGiveTheMethodsCore) {
    EXPECT_EQ(parsed("Run").resolveMethod(frame, station), &run->core());
    EXPECT_EQ(parsed(".Models.Frame.Run").resolveMethod(nullptr, nullptr), &run->core());
    EXPECT_EQ(parsed("Station").resolveMethod(frame, station), nullptr);
    PathVar link;
    link.assignObject(run);
    EXPECT_EQ(link.resolveMethod(nullptr, nullptr), &run->core());
    EXPECT_EQ(PathVar().resolveMethod(frame, station), nullptr);
}

// The search takes both the asterisk form and a plain absolute path. An empty text or a lone
// asterisk gives null, not the root.
TEST_F(ResolutionTest, FindingByPathAndBindingAbsolutePaths) {
    EXPECT_EQ(PathVar::findObjectByPath("*.Models.Frame.Station"), station);
    EXPECT_EQ(PathVar::findObjectByPath(".Models.Frame"), frame);
    EXPECT_EQ(PathVar::findObjectByPath(""), nullptr);
    EXPECT_EQ(PathVar::findObjectByPath("*"), nullptr);

    PathVar bound = parsed(".Models.Frame.Station");
    // Binding swaps an absolute path for a link if it resolves. One that does not resolve stays a
    // path, so its names are not lost, and a relative one stays because its meaning depends on the
    // context.
    bound.bindAbsolutePath();
    EXPECT_EQ(bound.linkedObject(), station);
    PathVar unresolved = parsed(".Models.Nowhere");
    unresolved.bindAbsolutePath();
    EXPECT_EQ(unresolved.kind(), PathVar::kindPath);
    PathVar relative = parsed("Frame");
    relative.bindAbsolutePath();
    EXPECT_EQ(relative.kind(), PathVar::kindPath);
}

// An object whose members answer an object, a path value naming one, an integer, and a method
// that answers an object but must not be called by a path.
class MemberHolder : public TestObject {
public:
    // The holder keeps both pointers without taking the objects over, so they have to outlive the
    // accesses to its members.
    MemberHolder(NwObj* target, NwObj* method)
        : TestObject("Holder"), target_(target), method_(method) {}

    // Names are compared by table entry, which works because equal names are interned to one
    // entry. True means the result is filled; other names go on to TestObject.
    bool accessMember(MemberAccess& request) override {
        if (request.name == targetName.getEntry() || request.name == callName.getEntry())
            request.result->setObject(request.name == targetName.getEntry() ? target_ : method_);
        else if (request.name == pathName.getEntry())
            request.result->setPathFromText(".Models.Frame.Cell");
        else if (request.name == countName.getEntry())
            request.result->setInteger(4);
        else
            return TestObject::accessMember(request);
        return true;
    }
    // Marks Call as a method. accessMember would still answer an object for it, so the null
    // expected for "Holder.Call" shows that resolution asks for the kind and stops there.
    int memberKind(const ZYQ_TableStringEntry* name) override {
        if (name == callName.getEntry())
            return memberMethod;
        return TestObject::memberKind(name);
    }

private:
    ZYQ_TableString targetName{"Target"};
    ZYQ_TableString pathName{"TargetPath"};
    ZYQ_TableString countName{"Count"};
    ZYQ_TableString callName{"Call"};
    NwObj* target_;
    NwObj* method_;
};

// A member's answer becomes the object on which the next name is looked up.
// "Holder.TargetPath.Inner" reads the path ".Models.Frame.Cell", resolves it to cell and finds the
// child inner there. "Holder.Target.Target" also reaches cell but ends in null, as cell has no
// Target.
TEST_F(ResolutionTest, NamesThatNameNoChildReadTheObjectsMembers) {
    NwObjFolder* cell = folder(frame, "Cell");
    TestObject* inner = object(cell, "Inner");
    auto* holder = new MemberHolder(cell, run);
    // The paths start at frame and find the holder as its child, so frame has to adopt it first.
    frame->adopt(holder, false);
    struct Case {
        const char* path;
        NwObj* context;
        NwObj* expected;
    };
    const Case cases[] = {
        {"Holder.Target", frame, cell},
        {"Holder.Target.Inner", frame, inner},
        {"Holder.TargetPath.Inner", frame, inner},
        {".Models.Frame.Holder.Target", nullptr, cell},
        {"Target.Inner", holder, inner},    // the first name read from the start
        {"Holder.Count", frame, nullptr},   // no object
        {"Holder.Call", frame, nullptr},    // methods are not called
        {"Holder.Unknown", frame, nullptr}, // no member
        {"Holder.Target.Target", frame, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(parsed(c.path).resolveObject(c.context), c.expected);
        // Both calls must agree: station, passed as the self object, may not turn up in place of a
        // path that fails.
        EXPECT_EQ(parsed(c.path).resolveTarget(c.context, station), c.expected);
    }
}

TEST_F(ResolutionTest, LinksToCopiedObjectsAreRelocatedToTheCopies) {
    TestObject* copy = object(models, "Copy");
    // The table of copies is static, so entries left by another test could relocate these links.
    // It is emptied again at the end for the same reason.
    ObjFileReader::clearCopies();
    ObjFileReader::registerCopy(station, copy);
    ObjFileReader::registerCopy(run, library); // no model object: not linked
    struct Case {
        const char* name;
        PathVar value;
        std::optional<std::string> printed;
    };
    auto link = [](NwObj* object) {
        PathVar value;
        value.assignObject(object);
        return value;
    };
    // The link to station moves to its registered copy, while frame has no copy and keeps its
    // link. "Frame.Station" would lead to station from Models, yet it stays as written, because
    // relocation here changes links and not names.
    Case cases[] = {
        {"copied", link(station), "*.Models.Copy"},
        {"not copied", link(frame), "*.Models.Frame"},
        {"path", parsed("Frame.Station"), "Frame.Station"},
        {"void", PathVar(), std::nullopt},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.value.relocate();
        EXPECT_EQ(c.value.getPath(), c.printed);
    }
    ObjFileReader::clearCopies();
}

// A link stays a link, an absolute path is rewritten as the new object's absolute path, and a
// single name becomes the new object's name. A relative path of several names is left unchanged,
// so callers cannot count on it leading to the new object.
TEST_F(ResolutionTest, RetargetingKeepsTheFormOfTheValue) {
    PathVar link;
    link.assignObject(station);
    link.retarget(machine);
    EXPECT_EQ(link.linkedObject(), machine);

    PathVar absolute = parsed(".Models.Frame.Station");
    absolute.retarget(machine);
    EXPECT_EQ(absolute.getPath(), ".Library.Machine");

    PathVar single = parsed("Station");
    single.retarget(machine);
    EXPECT_EQ(single.getPath(), "Machine");

    PathVar longer = parsed("Frame.Station");
    longer.retarget(machine);
    EXPECT_EQ(longer.getPath(), "Frame.Station");
}

// On success the last name is cut from the path and stored in name. On failure name keeps what it
// held, so "Travin" is still there after two refused calls. "A:3" has an index but just one name
// and is refused like "A".
TEST_F(PathVarTest, TheLastNameIsTakenFromPathsOfMoreThanOneEntry) {
    ZYQ_TableString name("Previous");
    PathVar path = parsed("Zorbia.Quelm.Travin");
    EXPECT_TRUE(path.popLastName(name));
    EXPECT_STREQ(name.getText(), "Travin");
    EXPECT_EQ(path, parsed("Zorbia.Quelm"));
    PathVar single = parsed("A");
    EXPECT_FALSE(single.popLastName(name));
    PathVar indexed = parsed("A:3");
    EXPECT_FALSE(indexed.popLastName(name));
    EXPECT_STREQ(name.getText(), "Travin");
}

// assignIfDifferent puts a new copy in the slot and returns true if the values differ, with null
// counting as a value of its own. It does not free the old copy, so the caller saves the pointer
// before the call and destroys it afterwards, as first and second show.
TEST_F(PathVarTest, ASlotChangesOnlyForADifferentValue) {
    PathVar value = parsed("A.B");
    PathVar* slot = nullptr;
    EXPECT_TRUE(PathVar::assignIfDifferent(&value, slot));
    PathVar* first = slot;
    // An equal value leaves the same pointer in the slot; false therefore means that there is
    // nothing to free.
    EXPECT_FALSE(PathVar::assignIfDifferent(&value, slot));
    EXPECT_EQ(slot, first);
    PathVar other = parsed("A.C");
    EXPECT_TRUE(PathVar::assignIfDifferent(&other, slot));
    EXPECT_EQ(*slot, other);
    EXPECT_EQ(*first, value) << "the previous value is the caller's";
    PathVar::destroy(first);
    PathVar* second = slot;
    EXPECT_TRUE(PathVar::assignIfDifferent(nullptr, slot));
    EXPECT_EQ(slot, nullptr);
    EXPECT_FALSE(PathVar::assignIfDifferent(nullptr, slot));
    PathVar::destroy(second);
}

TEST_F(PathVarTest, TextsAreCutToTheBuffer) {
    // Six bytes hold five characters and the terminator, so ".Models.Frame" is cut to ".Mode". A
    // void value writes an empty text over what the buffer held.
    char buffer[6];
    parsed(".Models.Frame").copyPathText(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, ".Mode");
    PathVar().copyPathText(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "");
}

// Values in keyword text.

class PathVarFileTest : public PathVarTest {
protected:
    void TearDown() override {
        // Saved objects are registered in a static table. It is emptied before the base tear-down,
        // so that no number keeps leading to an object of a finished test.
        ObjFileReader::savedObjects().release();
        PathVarTest::TearDown();
    }

    KeywordTextFile file;
};

// A null pointer is written as Void and a void value as 0, and readNew keeps the two apart. A link
// is written as its object's number, here 1; a lost link and a link to a list lead to no model
// object and come out as 0.
TEST_F(PathVarFileTest, EachKindIsWrittenInItsForm) {
    TestObject* target = object(root, "Target");
    PathVar link;
    link.assignObject(target);
    PathVar lost;
    lost.assignObject(object(root, "Lost"));
    root->findChild("Lost")->deleteObject();
    // The quote and the backslash must be escaped when written: the one would end the quoted text
    // early, the other would swallow the closing quote.
    PathVar path = parsed(".Zorbia.\"Quelm\\");
    Table table(nullptr, List::copyMode);
    PathVar list;
    list.assignList(&table);
    std::string text = file.write([&](ObjFileWriter& writer) {
        writer.writeKeyword("null");
        PathVar::writeTo(nullptr, writer);
        writer.writeKeyword("void");
        PathVar empty;
        PathVar::writeTo(&empty, writer);
        writer.writeKeyword("path");
        PathVar::writeTo(&path, writer);
        writer.writeKeyword("link");
        PathVar::writeTo(&link, writer);
        writer.writeKeyword("lost");
        PathVar::writeTo(&lost, writer);
        writer.writeKeyword("list");
        PathVar::writeTo(&list, writer);
    });
    EXPECT_EQ(text,
              "\nnull Void\nvoid 0\npath \".Zorbia.\\\"Quelm\\\\\"\nlink 1\nlost 0\nlist 0\n");
}

TEST_F(PathVarFileTest, ReadValuesAreRelocatedOnceTheFileIsRead) {
    TestObject* target = object(root, "Target");
    folder(root, "Models");
    file.write([](ObjFileWriter& writer) {
        // Numbers in the text are hexadecimal: 1A is the 0x1A under which target is registered
        // below.
        const char body[] =
            "\nnumber 1A\nzero 0\nmissing 7\npath \".Models\" &\nplain \"Zorbia.Quelm\""
            "\nvoid Void\nnew \"*.Target\"\nnewzero 0\nend";
        // sizeof also counts the literal's closing zero byte, which must not get into the text.
        writer.writeRaw(body, sizeof body - 1);
    });
    ObjFileReader& reader = file.read();
    ASSERT_TRUE(ObjFileReader::registerSavedObject(target, 0x1A));
    std::size_t pendingBefore = PathVar::pendingCount();

    // Checks the keyword before stepping over it, so a value that reads too much or too little
    // shows up at the keyword after it.
    auto next = [&reader](const char* keyword) {
        EXPECT_STREQ(reader.peekKeyword(), keyword);
        reader.consumeKeyword();
    };
    PathVar number, zero, missing, path, plain;
    next("number");
    number.readFrom(reader);
    EXPECT_EQ(number.kind(), PathVar::kindNumber);
    next("zero");
    zero.readFrom(reader);
    EXPECT_TRUE(zero.isVoid());
    next("missing");
    missing.readFrom(reader);
    next("path");
    path.readFrom(reader);
    next("plain");
    plain.readFrom(reader);
    // number, missing and path wait. zero is void at once, and plain has no "&", so neither has
    // anything to relocate.
    EXPECT_EQ(PathVar::pendingCount(), pendingBefore + 3);

    next("void");
    // The flag is static and may still be raised from an earlier read, so it is lowered before the
    // cases that check it.
    ObjFileReader::setMissingObject(false);
    bool flagged = false;
    // Void gives no value at all and reports nothing missing, while the 0 further down gives a
    // void value and raises both flags.
    EXPECT_EQ(PathVar::readNew(reader, &flagged), nullptr);
    EXPECT_FALSE(flagged);
    next("new");
    PathVar* reference = PathVar::readNew(reader, &flagged);
    // The asterisk form names its object by path, so it is linked while it is read and does not
    // wait.
    EXPECT_EQ(reference->linkedObject(), target);
    EXPECT_FALSE(ObjFileReader::missingObject());
    next("newzero");
    PathVar* zeroNew = PathVar::readNew(reader, &flagged);
    EXPECT_TRUE(ObjFileReader::missingObject()) << "the reader's flag is raised as well";
    ObjFileReader::setMissingObject(false);
    ASSERT_NE(zeroNew, nullptr);
    EXPECT_TRUE(zeroNew->isVoid());
    EXPECT_TRUE(flagged) << "the number 0 is a missing reference";
    EXPECT_STREQ(reader.peekKeyword(), "end");

    // 1A is found among the saved objects, and ".Models" is bound to its folder. 7 was never
    // registered, so its value turns void instead of keeping a number that no longer means
    // anything.
    PathVar::relocatePending();
    EXPECT_EQ(PathVar::pendingCount(), 0u);
    EXPECT_EQ(number.linkedObject(), target);
    EXPECT_TRUE(missing.isVoid()) << "a number that names no object read";
    EXPECT_EQ(path.linkedObject(), root->findChild("Models"));
    EXPECT_EQ(plain.getPath(), "Zorbia.Quelm") << "a path without \"&\" stays a path";
    // Values from readNew belong to the caller.
    PathVar::destroy(reference);
    PathVar::destroy(zeroNew);
}

TEST_F(PathVarFileTest, AValueDestroyedBeforeRelocationIsNotTouchedByIt) {
    file.write([](ObjFileWriter& writer) {
        const char body[] = "\nfirst 2 &\nsecond 3";
        writer.writeRaw(body, sizeof body - 1);
    });
    ObjFileReader& reader = file.read();
    reader.peekKeyword();
    reader.consumeKeyword();
    auto* twice = PathVar::create();
    twice->readFrom(reader); // a number with "&" is registered twice
    reader.peekKeyword();
    reader.consumeKeyword();
    PathVar kept;
    kept.readFrom(reader);
    // Two entries for twice, one for its number and one for the "&", and one for kept.
    EXPECT_EQ(PathVar::pendingCount(), 3u);
    PathVar::destroy(twice);
    // Destroying the value must take out both of its entries; one left behind would make
    // relocatePending write to freed memory.
    EXPECT_EQ(PathVar::pendingCount(), 1u);
    PathVar::relocatePending();
    EXPECT_TRUE(kept.isVoid());
}

} // namespace

namespace {

// Copies made while a file is read, as a member copied from a value read or a list that grows,
// become the same links as the value read, also once that value is gone.
TEST_F(PathVarFileTest, CopiesOfAValueWaitingForRelocationBecomeItsLink) {
    TestObject* target = object(root, "Target");
    NwObj* models = folder(root, "Models");
    file.write([](ObjFileWriter& writer) {
        const char body[] = "\nnumber 1A\npath \".Models\" &";
        writer.writeRaw(body, sizeof body - 1);
    });
    ObjFileReader& reader = file.read();
    ASSERT_TRUE(ObjFileReader::registerSavedObject(target, 0x1A));
    reader.peekKeyword();
    reader.consumeKeyword();
    PathVar* read = PathVar::readNew(reader);
    ASSERT_NE(read, nullptr);
    PathVar copied(*read);
    PathVar assigned;
    assigned = *read;
    std::vector<PathVar> grown(1, *read);
    // Asking for more than the capacity forces the vector to put its element into new storage, so
    // the waiting list has to follow it to the new address.
    grown.reserve(grown.capacity() + 1);
    // The source goes before relocation, so the copies cannot get the link from it; each needs an
    // entry of its own.
    PathVar::destroy(read);
    reader.peekKeyword();
    reader.consumeKeyword();
    PathVar path;
    path.readFrom(reader);
    PathVar pathCopy(path);

    PathVar::relocatePending();
    EXPECT_EQ(PathVar::pendingCount(), 0u);
    EXPECT_EQ(copied.linkedObject(), target);
    EXPECT_EQ(assigned.linkedObject(), target);
    EXPECT_EQ(grown[0].linkedObject(), target) << "copied as the list grew";
    EXPECT_EQ(pathCopy.linkedObject(), models);
}

// A value read as a saved object's number and then given a plain path keeps that path.
TEST_F(PathVarFileTest, AValueWaitingForRelocationGivenAPathKeepsIt) {
    TestObject* target = object(root, "Target");
    file.write([](ObjFileWriter& writer) {
        const char body[] = "\nnumber 1A";
        writer.writeRaw(body, sizeof body - 1);
    });
    ObjFileReader& reader = file.read();
    ASSERT_TRUE(ObjFileReader::registerSavedObject(target, 0x1A));
    reader.peekKeyword();
    reader.consumeKeyword();
    PathVar read;
    read.readFrom(reader);
    PathVar plain;
    plain.assignText(".Models");
    // The assignment must drop the entry for 1A. If it stayed, relocation would replace the path
    // by a link to target.
    read = plain;

    EXPECT_EQ(PathVar::pendingCount(), 0u);
    PathVar::relocatePending();
    EXPECT_EQ(read.kind(), PathVar::kindPath);
    EXPECT_EQ(read.getPath(), std::optional<std::string>(".Models"));
}

// A value living inside its owner reads as readNew reads and waits for relocation itself.
TEST_F(PathVarFileTest, AValueReadInPlaceIsTheOneRelocated) {
    TestObject* target = object(root, "Target");
    NwObj* models = folder(root, "Models");
    file.write([](ObjFileWriter& writer) {
        const char body[] = "\nnumber 1A\nreference \"*.Target\"\npath \".Models\" &"
                            "\nplain \"Zorbia\"\nvoid Void\nzero 0\nend";
        writer.writeRaw(body, sizeof body - 1);
    });
    ObjFileReader& reader = file.read();
    ASSERT_TRUE(ObjFileReader::registerSavedObject(target, 0x1A));
    struct Case {
        const char* keyword;
        NwObj* linked;
        std::optional<std::string> path;
        bool missing;
    };
    const Case cases[] = {
        {"number", target, "*.Target", false},  {"reference", target, "*.Target", false},
        {"path", models, "*.Models", false},    {"plain", nullptr, "Zorbia", false},
        {"void", nullptr, std::nullopt, false}, {"zero", nullptr, std::nullopt, true},
    };
    // The vector gets its full size before the reading starts, so the waiting values keep their
    // addresses.
    std::vector<PathVar> values(std::size(cases));
    std::vector<bool> missing(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_STREQ(reader.peekKeyword(), cases[i].keyword);
        reader.consumeKeyword();
        // An earlier path is put in first, so a read that failed to replace the old value would
        // show, above all for Void and 0, which must leave no path.
        values[i].assignText("Earlier");
        // std::vector<bool> packs its elements and has no bool whose address could be passed,
        // hence the local one.
        bool flagged = false;
        values[i].readReference(reader, &flagged);
        missing[i] = flagged;
    }
    EXPECT_STREQ(reader.peekKeyword(), "end");
    ObjFileReader::setMissingObject(false);
    // Only number and path wait; the asterisk form is linked already and the other values are
    // settled when read.
    EXPECT_EQ(PathVar::pendingCount(), 2u);

    PathVar::relocatePending();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(values[i].linkedObject(), cases[i].linked) << cases[i].keyword;
        EXPECT_EQ(values[i].getPath(), cases[i].path) << cases[i].keyword;
        EXPECT_EQ(missing[i], cases[i].missing) << cases[i].keyword;
    }
}

// A value read again no longer waits with what it read before: a path read over a saved
// object's number stays a path.
TEST_F(PathVarFileTest, AValueReadAgainInPlaceWaitsOnlyForWhatItReadLast) {
    file.write([](ObjFileWriter& writer) {
        const char body[] = "\nfirst 7\nsecond \"Zorbia\"";
        writer.writeRaw(body, sizeof body - 1);
    });
    ObjFileReader& reader = file.read();
    PathVar value;
    reader.peekKeyword();
    reader.consumeKeyword();
    value.readReference(reader);
    EXPECT_EQ(PathVar::pendingCount(), 1u);
    reader.peekKeyword();
    reader.consumeKeyword();
    // 7 is registered to no object here. If its entry outlived this second read, relocation would
    // turn the value void and lose "Zorbia".
    value.readReference(reader);
    EXPECT_EQ(PathVar::pendingCount(), 0u);
    PathVar::relocatePending();
    EXPECT_EQ(value.getPath(), "Zorbia");
}

} // namespace
