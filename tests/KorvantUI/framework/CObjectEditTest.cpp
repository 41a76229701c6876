// The path field: the names it proposes for new control methods, which edit types can open the
// object a path names, and the one user it holds of its context link.
#include "KorvantUI/framework/CObjectEdit.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantUI/tooldialogs/CObjAttrSelection.h"
#include "tests/support/ParamName.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingFacade.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

class CObjectEditTest : public testing::Test {
protected:
    void SetUp() override { facade.installInLibrary(); }

    RecordingFacade facade;
    OLObject context;
};

struct MethodNameCase {
    int type;
    bool german;
    const char* name;
};

class MethodTypeTest : public CObjectEditTest,
                       public testing::WithParamInterface<MethodNameCase> {};

TEST_P(MethodTypeTest, NamesTheNewControlInTheModelsLanguage) {
    facade.germanModel = GetParam().german;
    CObjectEdit field;
    field.setMethodType(GetParam().type);
    EXPECT_EQ(field.getMethodType(), GetParam().type);
    EXPECT_EQ(field.getControlDefaultName(), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Types, MethodTypeTest,
                         testing::Values(MethodNameCase{30, false, "OnEntrance"},
                                         MethodNameCase{30, true, "BeiEingang"},
                                         MethodNameCase{1, false, "OnConnect"},
                                         MethodNameCase{77, true, "BeiZutatVollständig"},
                                         MethodNameCase{0, false, ""},
                                         MethodNameCase{78, false, ""}));

struct OpenCase {
    int editType;
    bool openable;
};

class OpenObjectTest : public CObjectEditTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenObjectTest, OffersToOpenTheObjectOfAValidPathUnlessOnlyAttributesAreAllowed) {
    facade.validPaths = {".Models.Frame.Drain"};
    CObjectEdit field;
    ObjLink* link = context.getObjLink();
    field.setObjLink(link);
    field.setEditType(GetParam().editType);
    field.setText(QStringLiteral(".Models.Frame.Drain"));
    EXPECT_EQ(field.isValidPath(), GetParam().openable);
    std::unique_ptr<QMenu> menu(field.createMenu());
    ASSERT_FALSE(menu->actions().isEmpty());
    QAction* open = menu->actions().first();
    EXPECT_EQ(open->property("korvantCommand").toInt(), CObjectEdit::openObjectCommand);
    EXPECT_EQ(open->isEnabled(), GetParam().openable);
    link->forgetIt();
}

INSTANTIATE_TEST_SUITE_P(EditTypes, OpenObjectTest,
                         testing::Values(OpenCase{CObjectEdit::objectPaths, true},
                                         OpenCase{CObjectEdit::attributePaths, false},
                                         OpenCase{6, true}));

struct CreateCase {
    const char* name;
    const char* typed;
    const char* defaultName;
    const char* attributeFilter;
    bool iconObject;
    bool creatable;
};

void PrintTo(const CreateCase& c, std::ostream* out) {
    *out << c.name;
}

class CreateControlTest : public CObjectEditTest, public testing::WithParamInterface<CreateCase> {};

TEST_P(CreateControlTest, F4AndTheMenuMakeAMethodOnlyWhereOneMayBeMade) {
    const CreateCase& c = GetParam();
    facade.validPaths = {"self.OnExit"};
    facade.iconObjects = c.iconObject;
    CObjectEdit field;
    ObjLink* link = context.getObjLink();
    field.setObjLink(link);
    field.setEditType(6);
    field.setAttributeFilter(c.attributeFilter, false, true);
    field.setControlDefaultName(c.defaultName);
    field.setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(field.isCreateControlEnabled(), c.creatable);
    std::unique_ptr<QMenu> menu(field.createMenu());
    ASSERT_GE(menu->actions().size(), 2);
    QAction* create = menu->actions().at(1);
    EXPECT_EQ(create->property("korvantCommand").toInt(), CObjectEdit::createControlCommand);
    EXPECT_EQ(create->isEnabled(), c.creatable);
    facade.clearCalls();
    QTest::keyClick(&field, Qt::Key_F4);
    EXPECT_EQ(std::count(facade.calls().begin(), facade.calls().end(),
                         RecordingFacade::Call{"CreateControlAsFreeAttr", link, 0}),
              c.creatable ? 1 : 0);
    link->forgetIt();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CreateControlTest,
    testing::Values(CreateCase{"EmptyWithDefaultName", "", "OnEntrance", "Method", true, true},
                    CreateCase{"EmptyWithoutDefaultName", "", "", "Method", true, false},
                    CreateCase{"MethodAmongTheWords", "OnFail", "", "Table Method List", true,
                               true},
                    CreateCase{"NoMethodWord", "OnFail", "", "Methods List", true, false},
                    CreateCase{"AValidPath", "self.OnExit", "", "Method", true, false},
                    CreateCase{"NoIcon", "", "OnEntrance", "Method", false, false}),
    ParamName<&CreateCase::name>());

TEST_F(CObjectEditTest, ThePathNamingNothingIsInvalidWithoutContextItIsNotChecked) {
    CObjectEdit field;
    field.setText(QStringLiteral("nowhere"));
    EXPECT_EQ(field.resultCode(), ValidSyntax::valid) << "no context: the path stays unchecked";
    ObjLink* link = context.getObjLink();
    field.setObjLink(link);
    field.DoValidation(false);
    EXPECT_EQ(field.resultCode(), CObjectEdit::unresolvedPath);
    facade.validPaths = {"nowhere"};
    field.DoValidation(false);
    EXPECT_EQ(field.resultCode(), ValidSyntax::valid);
    link->forgetIt();
}

TEST_F(CObjectEditTest, SettingTheSameLinkTwiceKeepsOneUser) {
    ObjLink* link = context.getObjLink();
    int users = link->getNumUsers();
    {
        CObjectEdit field;
        field.setObjLink(link);
        field.setObjLink(link);
        EXPECT_EQ(link->getNumUsers(), users + 1);
        EXPECT_EQ(field.getObjLink(), link);
    }
    EXPECT_EQ(link->getNumUsers(), users) << "the field lets its user go";
    link->forgetIt();
}

// The field's own browse button: an object path opens the object selection, a path of
// objects and attributes the attribute selection, each from the field's text; OK sets the text.
TEST_F(CObjectEditTest, TheBrowseButtonSelectsByEditTypeAndOkSetsTheText) {
    struct Case {
        int editType;
        bool attributesOffered;
        bool ok;
        const char* expected;
    };
    const Case cases[] = {
        {CObjectEdit::objectPaths, false, true, ".Chosen"},
        {CObjectEdit::objectPaths | CObjectEdit::attributePaths, true, true, ".Chosen"},
        {CObjectEdit::objectPaths, false, false, ".Typed"},
    };
    for (const Case& c : cases) {
        CObjectEdit field;
        field.setEditType(c.editType);
        field.setText(QStringLiteral(".Typed"));
        bool attributesOffered = !c.attributesOffered;
        QString startText;
        whenShownAs<CObjectSelection>([&](CObjectSelection& selection) {
            attributesOffered = dynamic_cast<CObjAttrSelection*>(&selection) != nullptr;
            auto* path = static_cast<QLineEdit*>(selection.control(CObjectSelection::pathId));
            startText = path->text();
            path->setText(QStringLiteral(".Chosen"));
            selection.button(c.ok ? CObjectSelection::okId : CObjectSelection::cancelId)->click();
        });
        field.OnBrowse();
        EXPECT_EQ(attributesOffered, c.attributesOffered) << c.editType;
        EXPECT_EQ(field.text().toStdString(), c.expected) << c.editType;
    }
}

} // namespace
