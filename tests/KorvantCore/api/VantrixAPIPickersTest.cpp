// The paths that the object and attribute pickers of the dialogs store: the container of a
// path, a path made relative to the object that owns the setting, and the path a link names.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/AttributeExplorer.h"
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/infoflow/NwData.h"
#include "KorvantCore/infoflow/NwList2D.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/IntActList.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(VantrixAPIPickersTest, TheContainerOfAPathDropsItsLastName) {
    const struct {
        const char* path;
        const char* container;
    } cases[] = {
        {".Models.F.P1", ".Models.F"},
        {".Models.F", ".Models"},
        {".Models", "."},
        {"P1", "."},
        {".Models.F.", ".Models"},
        {".", "."},
        {"", "."},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(VantrixAPI::Vantrix()->CutObjPath(c.path), c.container) << c.path;
    // Its last dot lies beyond the 2047 characters kept.
    const std::string longPath = "." + std::string(2100, 'a') + ".b";
    EXPECT_STREQ(VantrixAPI::Vantrix()->CutObjPath(longPath.c_str()), ".")
        << "cut to 2047 characters, then the last name taken off";
}

// Places P1 and P2 with an attribute `size` in the frame .Model, which has `count`.
class VantrixAPIPickersModelTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        p1 = add<Place>("P1");
        p2 = add<Place>("P2");
        attribute(p1, "size");
        attribute(p2, "size");
        attribute(frame, "count");
    }
    static void attribute(NwObj* object, const char* name) {
        NwObjRequest request("createAttr");
        request.text(name).text("integer");
        ASSERT_TRUE(request.call(*object));
        ASSERT_EQ(request.error(), 0u) << name;
    }
    std::string relative(NwObj* owner, const char* path, char mode) {
        ObjLink* link = owner->getObjLink();
        std::string made = VantrixAPI::Vantrix()->MakeRelativeAttrPath(link, path, mode);
        link->forgetIt();
        return made;
    }

    Place* p1 = nullptr;
    Place* p2 = nullptr;
};

TEST_F(VantrixAPIPickersModelTest, PathsBecomeRelativeToTheOwner) {
    ASSERT_EQ(frame->getPath().value_or(""), ".Model");
    const struct {
        bool frameOwns;
        const char* path;
        char mode;
        const char* relative;
    } cases[] = {
        // Mode 4: attribute paths starting from the owner.
        {false, ".Model.P1.size", 4, "size"},
        {false, ".Model.count", 4, "~.count"},
        {false, ".Model.P2.size", 4, "~.P2.size"},
        {true, ".Model.P2.size", 4, "P2.size"},
        {true, ".Model.count", 4, "count"},
        {false, ".Model.P1", 4, "~.P1"},
        // Mode 2: objects only, from the owner's location.
        {false, ".Model.P2", 2, "P2"},
        {false, ".Model.P2.size", 2, ""},
        {false, ".Model", 2, ""},
        // Other modes: as a method writes them.
        {false, ".Model.P1.size", 0, "self.size"},
        {false, ".Model.count", 0, "count"},
        {false, ".Model.P2.size", 0, "P2.size"},
        {false, ".Model.P2", 0, "P2"},
        {true, ".Model.count", 0, "count"},
        {true, ".Model.P2.size", 0, "P2.size"},
        {false, "nothing", 0, "nothing"},
    };
    for (const auto& c : cases) {
        NwObj* owner = c.frameOwns ? static_cast<NwObj*>(frame) : p1;
        EXPECT_EQ(relative(owner, c.path, c.mode), c.relative)
            << c.path << " mode " << int(c.mode) << (c.frameOwns ? " from the frame" : "");
    }
}

TEST_F(VantrixAPIPickersModelTest, TheObjectALinkNamesGivesItsPath) {
    const struct {
        NwObj* object;
        const char* path;
        bool container;
    } cases[] = {{p1, ".Model.P1", false}, {frame, ".Model", true}};
    for (const auto& c : cases) {
        ObjLink* link = c.object->getObjLink();
        bool container = !c.container;
        EXPECT_STREQ(VantrixAPI::Vantrix()->GetPathFromObjectPtr(link, &container), c.path);
        EXPECT_EQ(container, c.container) << c.path;
        link->forgetIt();
    }
    EXPECT_STREQ(VantrixAPI::Vantrix()->GetPathFromObjectPtr(nullptr, nullptr), "");
}

TEST_F(VantrixAPIPickersModelTest, ATableEditorGivesItsTablesPath) {
    ASSERT_TRUE(UiApplication::ensure());
    RecordingListWindows windows;
    TableMetrics::install(nullptr);
    ListEditorWindows::install(&windows);
    auto* explorer = add<AttributeExplorer>("Explorer");
    List& table = *explorer->resultList();
    CommandLineOptions::setNoMessageBox(false);
    ListEditor* editor = ListEditor::open(table);
    CommandLineOptions::setNoMessageBox(true);
    ASSERT_NE(editor, nullptr);
    bool container = true;
    ObjLink* link = editor->getObjLink();
    const std::string path = VantrixAPI::Vantrix()->GetPathFromObjectPtr(link, &container);
    link->forgetIt();
    EXPECT_FALSE(path.empty());
    EXPECT_EQ(path, table.getPath().value_or(""));
    EXPECT_FALSE(container);
    ListEditor::closeAll();
    ListEditorWindows::install(nullptr);
}

TEST_F(VantrixAPIPickersModelTest, TheStartObjectOfAPathIsFoundFromTheBase) {
    const struct {
        const char* path;
        char mode;
        const char* start;
        bool container;
    } cases[] = {
        // A name without dots is the base's own attribute unless it names an object below it.
        {"~.P2", 0, ".Model.P2", false},    {"self", 0, ".Model.P1", false},
        {"size", 0, ".Model.P1", false},    {"self.size", 4, ".Model.P1", false},
        {"P2.size", 0, ".Model.P2", false}, {"P2", 4, ".Model.P1", false},
        {"~", 0, ".Model", true},           {"nothing.x.y", 0, "", false},
    };
    ObjLink* link = p1->getObjLink();
    for (const auto& c : cases) {
        bool container = !c.container;
        EXPECT_STREQ(VantrixAPI::Vantrix()->GetStartObjPath(link, c.path, &container, c.mode),
                     c.start)
            << c.path << " mode " << int(c.mode);
        EXPECT_EQ(container, c.container) << c.path << " mode " << int(c.mode);
    }
    link->forgetIt();
    EXPECT_STREQ(VantrixAPI::Vantrix()->GetStartObjPath(nullptr, "P2", nullptr, 0), "");
}

TEST_F(VantrixAPIPickersModelTest, WithoutOwnerThePathStaysAsItIs) {
    EXPECT_STREQ(VantrixAPI::Vantrix()->MakeRelativeAttrPath(nullptr, ".Model.P1.size", 4),
                 ".Model.P1.size");
}

} // namespace

bool named(const std::vector<std::string>& names, const char* name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST_F(VantrixAPIPickersModelTest, TheAttributePickerListsTheFittingAttributes) {
    VantrixAPI* facade = VantrixAPI::Vantrix();
    NwObjRequest create("createAttr");
    create.text("note").text("string");
    ASSERT_TRUE(create.call(*p1));
    NwObjRequest method("createAttr");
    method.text("act").text("method");
    ASSERT_TRUE(method.call(*p1));

    std::vector<std::string> own;
    facade->ReadAttributes(p1, false, true, "", false, own);
    EXPECT_EQ(own, (std::vector<std::string>{"size", "note", "act"}));
    own.clear();
    facade->ReadAttributes(p1, false, true, "string integer", true, own);
    EXPECT_EQ(own, (std::vector<std::string>{"size", "note"})) << "the method is not watchable";

    std::vector<std::string> builtIn;
    facade->ReadAttributes(p1, true, false, "", false, builtIn);
    EXPECT_TRUE(named(builtIn, "Name"));
    EXPECT_TRUE(named(builtIn, "Label"));
    EXPECT_TRUE(named(builtIn, "Location"));
    EXPECT_FALSE(named(builtIn, "createAttr")) << "members taking arguments are left out";
    EXPECT_FALSE(named(builtIn, "size")) << "user-defined ones only when asked for";

    const struct {
        const char* words;
        bool onlyWatchable;
        const char* member;
        bool listed;
    } cases[] = {
        {"string", false, "Label", true},      {"string", true, "Label", false},
        {"string", true, "Name", true},        {"integer", false, "Name", false},
        {"?Network", false, "Location", true}, {"?Place", false, "Location", false},
        {"?Network", false, "Name", false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        facade->ReadAttributes(p1, true, false, c.words, c.onlyWatchable, names);
        EXPECT_EQ(named(names, c.member), c.listed)
            << c.member << " with " << c.words << (c.onlyWatchable ? " watchable" : "");
    }
}

TEST_F(VantrixAPIPickersModelTest, TheAttributePickerFindsTheObjectByItsPath) {
    VantrixAPI* facade = VantrixAPI::Vantrix();
    const struct {
        const char* path;
        std::vector<std::string> names;
    } cases[] = {
        {".Model.P1", {"size"}},
        {".Model.P2.SELF", {"size"}},
        {".Model", {"count"}},
        {".Model.Nowhere", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> names;
        facade->ReadAttributes(c.path, false, true, "", false, names);
        EXPECT_EQ(names, c.names) << c.path;
    }
    std::vector<std::string> root;
    facade->ReadAttributes(".", true, false, "", false, root);
    EXPECT_TRUE(named(root, "Name")) << "the root folder's members";

    EXPECT_TRUE(facade->NodeHasValidAttribute(p1, false, true, "integer", false));
    EXPECT_FALSE(facade->NodeHasValidAttribute(p1, false, true, "money", false));
    EXPECT_FALSE(facade->NodeHasValidAttribute(nullptr, true, true, "", false));
}

// The picker's entries as "name bits", in list order.
static std::vector<std::string> pickedEntries(const QListWidget& box) {
    std::vector<std::string> shown;
    for (int i = 0; i < box.count(); ++i)
        shown.push_back(box.item(i)->text().toStdString() + " " +
                        std::to_string(box.item(i)->data(Qt::UserRole).toInt()));
    return shown;
}

TEST_F(VantrixAPIPickersModelTest, TheObjectPickerListsWhatTheClassFilterLetsThrough) {
    attribute(add<Drain>("D"), "size");
    auto* sub = new Network(nullptr, NwObj::modeDerive);
    place(sub, "Sub");
    auto* variable = add<NwData>("V");
    ASSERT_TRUE(variable->setDataType("table"));
    add<NwList2D>("T");
    // A frame whose opening its open control takes over cannot be entered.
    add<Method>("opening");
    auto* opens = new Network(nullptr, NwObj::modeDerive);
    place(opens, "Opens");
    opens->ensureControls().setControl(IntActList::openControl, ".Model.opening");
    ASSERT_NE(opens->findControlMethod(IntActList::openControl), nullptr);
    // The controller, the method and the frame that opens itself are left out by every
    // filter below.
    const struct {
        const char* filter;
        char options;
        std::vector<std::string> shown;
    } cases[] = {
        {"Place;Drain", 2, {"P1 1", "P2 1", "D 1", "Sub 2"}},
        {"Place;Drain", 0, {"Sub 2"}},
        {"!Drain;Place", 2, {"P1 1", "P2 1", "Sub 2"}},
        {"!Drain;!Place", 2, {}},
        {":Table", 2, {"Sub 2", "V 1", "T 1"}},
        {"&Place;Place", 2, {"P1 1", "P2 1", "Sub 2"}},
        {"Drain", 4, {"P1 8", "P2 8", "D 9", "Sub 2"}},
        {"Place", 4, {"P1 9", "P2 9", "D 8", "Sub 2"}},
        {"", 4, {"P1 9", "P2 9", "D 9", "Sub 3"}},
        // A match kept from the "!" entry is not counted twice into the frame bit.
        {"!Drain;Drain", 4, {"P1 8", "P2 8", "D 9", "Sub 2"}},
        // No sensor targets anything in this frame; an unknown pseudo-class names nothing.
        {":SensorDestination;:Unknown", 2, {"Sub 2"}},
    };
    for (const auto& c : cases) {
        QListWidget box;
        VantrixAPI::Vantrix()->ReadNodes(&box, ".Model.self", c.filter, "integer", false, true,
                                         c.options, false);
        EXPECT_EQ(pickedEntries(box), c.shown) << c.filter << " with options " << int(c.options);
    }
    QListWidget box;
    VantrixAPI::Vantrix()->ReadNodes(&box, ".Model.P1", "", "", true, true, 2, false);
    EXPECT_EQ(box.count(), 0) << "a place is no frame";
}

TEST_F(VantrixAPIPickersModelTest, TheObjectPickerKeepsOnlyClassesWhereTheyAreRequired) {
    auto* library = new NwObjFolder("Lib", false);
    root->appendChild(library);
    auto* inner = new NwObjFolder("Inner", false);
    library->appendChild(inner);
    const struct {
        const char* name;
        bool isClass;
        bool isFrame;
    } children[] = {{"M", true, false}, {"N", false, false}, {"K", true, true}};
    for (const auto& child : children) {
        NwObj* object = child.isFrame ? static_cast<NwObj*>(new Network(nullptr, NwObj::modeDerive))
                                      : new Place(nullptr, NwObj::modeDerive);
        ASSERT_TRUE(object->setName(child.name, 0));
        object->setClass(child.isClass);
        library->appendChild(object);
    }
    QListWidget box;
    VantrixAPI::Vantrix()->ReadNodes(&box, ".Lib", "&:Class;Place", "", true, true, 2, false);
    EXPECT_EQ(pickedEntries(box), (std::vector<std::string>{"Inner 4", "M 1"}))
        << "the class frame loses its frame bit; the place that is no class is dropped";
}

TEST_F(VantrixAPIPickersModelTest, TheSubAttributePickerListsTheMembersBehindAnAttribute) {
    VantrixAPI* facade = VantrixAPI::Vantrix();
    NwObjRequest other("createAttr");
    other.text("other").text("object");
    ASSERT_TRUE(other.call(*p1));
    NwObjRequest link("other");
    link.object(p2);
    ASSERT_TRUE(link.assign(*p1));
    for (const char* kind : {"randtime", "method"}) {
        NwObjRequest create("createAttr");
        create.text(kind == std::string("method") ? "act" : "delay").text(kind);
        ASSERT_TRUE(create.call(*p1)) << kind;
    }
    ObjLink* base = p1->getObjLink();
    auto subNames = [&](const char* path, const char* words, bool onlyWatchable) {
        std::vector<std::string> names;
        facade->ReadSubAttributes(base, path, words, onlyWatchable, names);
        return names;
    };
    const std::vector<std::string> ofObject = subNames("self.other", "", false);
    EXPECT_TRUE(named(ofObject, "Name"));
    EXPECT_TRUE(named(ofObject, "Location"));
    EXPECT_FALSE(named(ofObject, "createAttr")) << "members taking arguments are left out";
    const std::vector<std::string> frames = subNames("self.other", "?Network", false);
    EXPECT_TRUE(named(frames, "Location")) << "the sub-attribute itself is read for a class word";
    EXPECT_FALSE(named(frames, "Name"));

    const std::vector<std::string> ofNumber = subNames("self.size", "", false);
    EXPECT_TRUE(named(ofNumber, "Name"));
    EXPECT_TRUE(named(ofNumber, "InheritValue"));
    EXPECT_FALSE(named(ofNumber, "increment")) << "a method of the attribute";
    EXPECT_EQ(subNames("self.size", "string", false),
              (std::vector<std::string>{"Name", "attrType", "asString"}));

    const std::vector<std::string> ofDraw = subNames("self.delay", "", false);
    EXPECT_FALSE(ofDraw.empty());
    EXPECT_FALSE(named(ofDraw, "InheritValue")) << "the distribution's parameters alone";

    for (const char* nothing : {"self.act", "self.missing", "self.other.Name", "nowhere.x"})
        EXPECT_TRUE(subNames(nothing, "", false).empty()) << nothing;
    std::vector<std::string> none;
    facade->ReadSubAttributes(nullptr, "self.size", "", false, none);
    EXPECT_TRUE(none.empty());
    base->forgetIt();
}
