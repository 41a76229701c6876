// The material pages: a picked graphic's own material written, removed and left alone when
// nothing changed; the materials of nested graphics removed; the Korscript statement of a
// copied material; the free page's copy of a material; and the modal dialog of a material
// button.
#include "Korvant3D/dialogs/DlgNodeProperties.h"
#include "Korvant3D/dialogs/DlgSingleProperty.h"
#include "Korvant3D/model/AttrIndexedExtrusionConfig.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/pages/CColorBtn.h"
#include "Korvant3D/pages/CMaterialButton.h"
#include "Korvant3D/pages/CNumEdit.h"
#include "Korvant3D/pages/CPropPageFreeMaterial.h"
#include "Korvant3D/pages/CPropPageGraphicMaterial.h"
#include "Korvant3D/pages/MaterialClipboard.h"
#include "Korvant3D/pages/MaterialDialog.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeMaterials.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "platform/clipboard/ClipboardProvider.h"
#include "platform/jt/JtGroup.h"
#include "tests/Korvant3D/pages/PageFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

// The later expectations rest on these values: diffuse 0x0000FF is what the first colour button
// reports, and shininess 0.4 shows as 40 on the slider and as 0.4 * 127 + 1 = 51.8 on the
// JtMaterial itself. A call builds a new material, so two nodes given red() do not share one.
JtRef<JtMaterial> red() {
    NodeMaterialRecord record;
    record.diffuse = 0x0000FF;
    record.ambient = 0x000080;
    record.specular = 0;
    record.emissive = 0;
    record.shininess = 0.4;
    return createJtMaterial(record);
}

// An object with its default graphic group and a group "Tool", each holding three parts.
class CPropPageMaterialTest : public PageFixture {
protected:
    // The base fixture runs first because the object is created under its root. Both groups end up
    // with parts 0 to 2 that carry no material; a test that needs one sets it itself before it
    // opens a page.
    void SetUp() override {
        PageFixture::SetUp();
        initPropertyKeys();
        // The material clipboard is reached through a static accessor and outlives a single test.
        // Without this, a material copied in one test would still be there to paste in the next.
        MaterialClipboard::materials().clear();
        object = GraphObject::create<StationaryObject>(root, nullptr, 4);
        object->setName("Press");
        KvObject& node = *object->sceneNode();
        for (const char16_t* name : {u"default", u"Tool"}) {
            KvGraphic* group = getOrCreateGraphicGroup(node, JtString(name));
            for (int i = 0; i < 3; ++i)
                group->appendChild(JtRef<JtNode>(new JtGroup));
        }
    }
    // The dialog was given a path to nodes of the object's scene, so it is destroyed before the
    // base fixture takes its own things down.
    void TearDown() override {
        nodeHost.reset();
        PageFixture::TearDown();
    }

    // The dialog of the part at that place of the group.
    DlgObjProperties& partHost(const char16_t* group, int part) {
        KvGraphic* graphic = findGraphicGroup(*object->sceneNode(), JtString(group));
        // The path runs from the object's node over the group to the part, in that order; its last
        // node is the graphic that the page works on.
        KvPath path;
        path.append(JtRef<JtNode>(object->sceneNode()));
        path.append(JtRef<JtNode>(graphic));
        path.append(JtRef<JtNode>(graphic->child(part)));
        // The fixture owns the dialog, so the returned reference stays good after this function
        // ends. nodeHost has room for one dialog, and the next call replaces it.
        nodeHost = std::make_unique<DlgNodeProperties>(DlgObjProperties::objectMenuId);
        nodeHost->SetScenePath(path);
        return *nodeHost;
    }
    JtGroup& part(const char16_t* group, int index) {
        // The cast holds because SetUp appends nothing but JtGroup nodes to the two groups.
        // Neither the group nor the index is checked, so a test may name just "default" or "Tool"
        // and the places 0 to 2.
        return static_cast<JtGroup&>(
            *findGraphicGroup(*object->sceneNode(), JtString(group))->child(index));
    }

    GraphObject* object = nullptr;
    std::unique_ptr<DlgNodeProperties> nodeHost;
};

TEST_F(CPropPageMaterialTest, AGraphicsMaterialIsShownRemovedAndThenLeftAlone) {
    // The material must be on the node before setUp(page), since the expectations below read what
    // the page loaded from it.
    setNodeMaterial(part(u"Tool", 1), red().get());
    CPropPageGraphicMaterial page(partHost(u"Tool", 1));
    setUp(page);
    MaterialControls& controls = page.controls();
    EXPECT_TRUE(controls.isActive());
    EXPECT_FALSE(controls.group().GetChangeFlagWindowVisible());
    EXPECT_EQ(controls.colorButton(0)->reportedColor(), 0x0000FFu);
    EXPECT_EQ(controls.shininessSlider()->value(), 40);

    // Clearing the group's box stands for "no own material". The node changes at CommitValues,
    // which takes the material off instead of writing the values still in the controls.
    controls.group().SetCheckBox(false);
    page.CommitValues();
    EXPECT_EQ(findUserMaterial(part(u"Tool", 1)), nullptr);
    // Nothing changed since: the next apply writes nothing, so a material given meanwhile
    // stays.
    setNodeMaterial(part(u"Tool", 1), red().get());
    page.CommitValues();
    // A second commit that repeated the removal would take off the material set just above, so its
    // survival shows that the first commit also reset what the page compares against.
    EXPECT_NE(findUserMaterial(part(u"Tool", 1)), nullptr);
}

TEST_F(CPropPageMaterialTest, AGraphicWithoutMaterialTakesTheOneTheUserSwitchesOn) {
    CPropPageGraphicMaterial page(partHost(u"default", 0));
    setUp(page);
    MaterialControls& controls = page.controls();
    EXPECT_FALSE(controls.isActive());
    EXPECT_FALSE(controls.transparencyEdit()->isEnabled());
    // A real click, not SetCheckBox, is used so that the box's click handling runs; the edit that
    // was disabled before it must be enabled after it.
    controls.group().checkBox().click();
    EXPECT_TRUE(controls.transparencyEdit()->isEnabled());
    controls.transparencyEdit()->setText("0.5");
    page.CommitValues();
    const JtMaterial* given = findUserMaterial(part(u"default", 0));
    ASSERT_NE(given, nullptr);
    NodeMaterialRecord record;
    readJtMaterial(given, record);
    // The test types nothing but the transparency, so this diffuse is the default the controls
    // start from. It is the same number as the 13421772 in the copied statements further down.
    EXPECT_EQ(record.diffuse, 0xCCCCCCu);
    EXPECT_NEAR(record.transparency, 0.5, 1e-6);
}

// A part of a generated group keeps its material in the extrusion's configuration list, not just
// on the scene node. The test therefore checks the attribute after the commit and never looks at
// the node.
TEST_F(CPropPageMaterialTest, AnExtrusionsGeneratedPartTakesTheMaterialIntoItsConfiguration) {
    GraphObject* extrusion = GraphObject::create<ExtrusionObject>(root, nullptr, 4);
    auto& configurations = static_cast<AttrIndexedExtrusionConfig&>(
        *extrusion->attribute(ExtrusionObject::extConfigurationAttribute));
    ExtrusionConfigurationList list(2);
    // The scene part below gets the name "Rail" as well and is the first child of its group, so it
    // agrees with entry 0 both by name and by place. "Floor" has no scene part and shows whether a
    // neighbouring entry is touched.
    list[0].name = "Rail";
    list[1].name = "Floor";
    configurations.set(list);
    KvGraphic* generated = getOrCreateGraphicGroup(*extrusion->sceneNode(), JtString(u"default"));
    // This flag is what sets the group apart from the ordinary groups of the other tests, whose
    // parts take their material on the node.
    generated->setGraphicFlag(KvGraphic::generated, true);
    JtRef<JtNode> rail(new JtGroup);
    setJtNodeName(*rail, JtString(u"Rail"));
    generated->appendChild(rail);
    // The path is put together by hand because partHost looks up groups of the fixture's own
    // object, and this part belongs to the extrusion.
    KvPath path;
    path.append(JtRef<JtNode>(extrusion->sceneNode()));
    path.append(JtRef<JtNode>(generated));
    path.append(rail);
    nodeHost = std::make_unique<DlgNodeProperties>(DlgObjProperties::objectMenuId);
    nodeHost->SetScenePath(path);
    CPropPageGraphicMaterial page(*nodeHost);
    setUp(page);
    page.controls().group().checkBox().click();
    page.controls().colorButton(0)->UpdateColor(0x0000FF);
    page.CommitValues();
    const ExtrusionConfigurationList& written = configurations.value();
    ASSERT_EQ(written.size(), 2u);
    // isOwn() tells an entry with a material of its own from one that falls back to the object's.
    // Ticking the box and choosing a colour must turn it on for entry 0 alone.
    EXPECT_TRUE(written[0].material.isOwn());
    EXPECT_EQ(Material::colourOf(written[0].material.diffuse), 0x0000FFu);
    EXPECT_FALSE(written[1].material.isOwn()) << "the other part keeps the object's material";
}

TEST_F(CPropPageMaterialTest, RemovingNestedMaterialsKeepsTheGraphicsOwn) {
    JtGroup& tool = part(u"Tool", 2);
    setNodeMaterial(tool, red().get());
    // The nodes are stacked tool, nested, deeper. Two levels are needed to show that the removal
    // goes down the whole subtree and does not stop at the direct children.
    auto nested = JtRef<JtGroup>(new JtGroup);
    auto deeper = JtRef<JtGroup>(new JtGroup);
    nested->appendChild(JtRef<JtNode>(deeper.get()));
    tool.appendChild(JtRef<JtNode>(nested.get()));
    setNodeMaterial(*nested, red().get());
    setNodeMaterial(*deeper, red().get());
    CPropPageGraphicMaterial page(partHost(u"Tool", 2));
    setUp(page);
    // The call takes effect without CommitValues. It starts below the picked graphic, which is why
    // the tool's own material is still found afterwards while both lower ones are gone.
    page.RemoveNestedMaterials();
    EXPECT_NE(findUserMaterial(tool), nullptr);
    EXPECT_EQ(findUserMaterial(*nested), nullptr);
    EXPECT_EQ(findUserMaterial(*deeper), nullptr);
}

TEST_F(CPropPageMaterialTest, ACopiedMaterialIsAlsoAKorscriptStatement) {
    struct Case {
        const char16_t* group;
        int part;
        bool german;
        const char* statement;
    };
    // The part number in the statement counts from one, so part 2 gives makeArray(3) and part 0
    // gives makeArray(1). The group name is added as a last argument for "Tool" and left out for
    // "default"; the German model changes the method's name and keeps the arguments.
    const Case cases[] = {
        {u"default", 2, false,
         ".Press.setGraphicMaterial(makeArray(3), 13421772, 2697513, 0, 0, 0.25, 0.2)"},
        {u"Tool", 0, false,
         ".Press.setGraphicMaterial(makeArray(1), 13421772, 2697513, 0, 0, 0.25, 0.2, \"Tool\")"},
        {u"Tool", 0, true,
         ".Press.setzeGrafikmaterial(makeArray(1), 13421772, 2697513, 0, 0, 0.25, 0.2, "
         "\"Tool\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        // The language is set before the page is built and the statement asked for, so neither
        // step can see the value of the previous case.
        facade.germanModel = c.german;
        // The page lives inside the loop body and is destroyed at the end of a round, before the
        // next partHost call replaces the dialog it was built on.
        CPropPageGraphicMaterial page(partHost(c.group, c.part));
        setUp(page);
        MaterialParameters copied;
        // These parts have no material and the box is not ticked, yet text set from code still
        // reaches the edit and read() still succeeds. The 0.25 in the expected statements comes
        // from here; the other numbers are the defaults.
        page.controls().transparencyEdit()->setText("0.25");
        ASSERT_TRUE(page.controls().read(copied));
        EXPECT_EQ(page.materialStatement(copied), c.statement);
    }
    // Copy puts the statement on the clipboard.
    facade.germanModel = false;
    CPropPageGraphicMaterial copying(partHost(u"default", 2));
    setUp(copying);
    // The text is emptied first so that a statement found afterwards can only come from this copy.
    ClipboardProvider::current().setText(u"");
    // The part has no material, so the box is ticked before copying. The transparency is left at
    // its default this time, and the statement has 0 where the cases above have 0.25.
    copying.controls().group().checkBox().click();
    copying.controls().copyButton()->click();
    EXPECT_EQ(ClipboardProvider::current().text(),
              u".Press.setGraphicMaterial(makeArray(3), 13421772, 2697513, 0, 0, 0, 0.2)");
    // This dialog is opened for the object itself. With no part there is no number to put into
    // makeArray, and the statement comes back empty instead of naming some default part.
    CPropPageGraphicMaterial wholeGroup(hostOf(object));
    EXPECT_EQ(wholeGroup.materialStatement(MaterialControls::defaultMaterial()), "")
        << "no graphic picked";
}

TEST_F(CPropPageMaterialTest, APastedMaterialIsTheCopiedOne) {
    setNodeMaterial(part(u"Tool", 0), red().get());
    CPropPageGraphicMaterial source(partHost(u"Tool", 0));
    setUp(source);
    source.controls().copyButton()->click();
    // Copying must fill the shared material clipboard, as that is how the material gets from the
    // source page to the target page; the two pages know nothing of each other.
    ASSERT_NE(MaterialClipboard::materials().copied(), nullptr);
    DlgNodeProperties otherHost(DlgObjProperties::objectMenuId);
    otherHost.SetScenePath(nodeHost->scenePath());
    CPropPageGraphicMaterial target(partHost(u"default", 1));
    setUp(target);
    ASSERT_TRUE(target.controls().pasteButton()->isEnabled());
    target.controls().pasteButton()->click();
    // The target part had no material, so its box was off. Pasting fills the controls and also
    // ticks the box; otherwise the commit below would have no material to write.
    EXPECT_TRUE(target.controls().isActive());
    EXPECT_EQ(target.controls().colorButton(0)->reportedColor(), 0x0000FFu);
    target.CommitValues();
    // Both materials are looked up again on their nodes and compared by content, so the check
    // covers the whole way from node to clipboard to controls and back to a node.
    EXPECT_TRUE(
        sameMaterial(findUserMaterial(part(u"default", 1)), findUserMaterial(part(u"Tool", 0))));
}

TEST_F(CPropPageMaterialTest, TheFreePageEditsACopyAndGivesBackNoneWhenSwitchedOff) {
    const JtRef<JtMaterial> given = red();
    CPropPageFreeMaterial page(hostOf(object));
    // The material is handed over before setUp(page), which fills the controls. The reference in
    // given keeps it alive so that it can be compared after the edit.
    page.setFreeMaterialPageMaterial(given.get());
    setUp(page);
    EXPECT_TRUE(page.controls().isActive());
    // The page is not shown in this test, so isVisible() would be false for any control.
    // isVisibleTo(&page) asks instead whether the control would appear once the page did, and so
    // tells a hidden one apart.
    EXPECT_FALSE(DialogTemplates::findControl(page, CPropPageFreeMaterial::removeNestedId)
                     ->isVisibleTo(&page));
    page.controls().shininessEdit()->setText("1");
    page.CommitValues();
    ASSERT_NE(page.material(), nullptr);
    EXPECT_NE(page.material(), given.get());
    // The edit holds a fraction from 0 to 1 and the JtMaterial holds 1 to 128: 1 becomes 1 * 127 +
    // 1 = 128, while the material passed in stays at 0.4 * 127 + 1 = 51.8.
    EXPECT_FLOAT_EQ(page.material()->shininess(), 128);
    EXPECT_FLOAT_EQ(given->shininess(), static_cast<float>(0.4 * 127 + 1)) << "untouched";

    page.controls().group().SetCheckBox(false);
    page.CommitValues();
    // A null material is the page's answer for "none", so a caller must expect null after a commit
    // with the box off.
    EXPECT_EQ(page.material(), nullptr);
}

TEST_F(CPropPageMaterialTest, AMaterialButtonTakesTheMaterialOfTheDialogOnlyOnOK) {
    CMaterialButton button;
    button.setMaterial(red().get());
    JtMaterial* before = button.material();
    // Cancel goes first: the button still has its old material when the second round opens the
    // dialog. The loop value doubles as the result expected from editButtonMaterial.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        // editButtonMaterial blocks in the dialog's own event loop. The timer is armed before the
        // call and fires inside that loop, which is how the test can work the dialog and close it.
        QTimer::singleShot(0, [ok] {
            DlgSingleProperty* dialog = nullptr;
            // The dialog is not handed out, so it is searched for among the top-level windows.
            // Asking for a visible one passes over a dialog from the first round that might still
            // exist but is closed.
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* shown = dynamic_cast<DlgSingleProperty*>(window);
                    shown && shown->isVisible())
                    dialog = shown;
            ASSERT_NE(dialog, nullptr);
            auto* page = dynamic_cast<CPropPageFreeMaterial*>(dialog->singlePage());
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Material");
            page->controls().colorButton(0)->UpdateColor(0x00FF00);
            if (ok)
                dialog->OnOK();
            else
                dialog->OnCancel();
        });
        EXPECT_EQ(MaterialDialog::editButtonMaterial(button, nullptr), ok);
    }
    ASSERT_NE(button.material(), nullptr);
    // OK gives the button another material object instead of changing the old one in place, so a
    // pointer taken earlier does not show the new colour.
    EXPECT_NE(button.material(), before);
    NodeMaterialRecord record;
    readJtMaterial(button.material(), record);
    EXPECT_EQ(record.diffuse, 0x00FF00u);
}

} // namespace
