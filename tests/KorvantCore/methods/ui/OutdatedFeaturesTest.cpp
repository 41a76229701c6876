// The search for outdated language features: which uses in the model's methods it finds, where
// it records them, what it offers in their place, and the window that lists them.
#include "KorvantCore/methods/OutdatedFeatures.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantUI/methodeditor/COutdatedFeaturesDialog.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/support/QtTestSupport.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Per feature, per method (its path, with the attribute behind a colon), the lines of the uses.
using Uses = std::map<std::string, std::map<std::string, std::vector<int>>>;

// The search results and the window are reached through static calls, so both outlive a single
// test. Each test fills the frame with methods, runs the search and reads the shared list through
// the helpers below; TearDown resets the list and the window for the next test.
class OutdatedFeaturesTest : public TimedRunTest {
protected:
    void TearDown() override {
        OutdatedFeatures::clear();
        if (COutdatedFeaturesDialog* open = COutdatedFeaturesDialog::instance())
            open->close();
        // Deletions that closing a window has posted wait for an event loop, and none runs between
        // tests. They are delivered here by hand, the null receiver standing for every object, so
        // that no later test meets the old window through instance().
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TimedRunTest::TearDown();
    }

    // Flattens the result list into nested maps, which makes one comparison cover features, places
    // and lines. The maps sort by key, so the order of the list itself is lost here; names() keeps
    // it.
    static Uses uses() {
        Uses all;
        for (const OutdatedFeature& feature : OutdatedFeatures::features()) {
            auto& methods = all[feature.text];
            for (const MethodPointer& occurrence : feature.occurrences) {
                // The link yields null once its object no longer exists. The cast leaves null as
                // it is, so the check below still works and such an entry shows as "(gone)".
                auto* holder = static_cast<NwObj*>(occurrence.holder->getOLObject());
                std::string place = holder ? *holder->getPath() : "(gone)";
                // The attribute text is empty for a method that is an object of its own. For a
                // method held in a user-defined attribute the holder is the object carrying it,
                // which gives ".Model:check".
                if (*occurrence.attribute.getText())
                    place += std::string(":") + occurrence.attribute.getText();
                // The lines are replaced, not appended: one occurrence carries all lines of its
                // method, as {2, 3, 3} shows.
                methods[place].assign(occurrence.lines.begin(), occurrence.lines.end());
            }
        }
        return all;
    }

    // Keeps the order of the list. A map of strings would put the capitals first and give
    // "IconRotation", "ImporterAktiv", "RuestImp", "e", "z".
    static std::vector<std::string> names() {
        std::vector<std::string> all;
        for (const OutdatedFeature& feature : OutdatedFeatures::features())
            all.emplace_back(feature.text);
        return all;
    }

    // Returns a pointer into the shared list, or null if the name was not found. It must not be
    // used after the list has been freed or searched anew.
    static const OutdatedFeature* feature(const char* name) {
        for (const OutdatedFeature& f : OutdatedFeatures::features())
            if (std::string(f.text) == name)
                return &f;
        return nullptr;
    }
};

TEST_F(OutdatedFeaturesTest, UsesAreFoundPerMethodWithTheirLinesInOrder) {
    methodInFrame("m", "var x: real\n"
                       "x := e + 1\n"
                       "x := e * e\n"
                       "print .Model.RuestImp\n"
                       "print IconRotation\n");
    methodInFrame("n", "print z\n"
                       "print .Model.ImporterAktiv\n");
    // Position -1 puts the attribute at the end, which is why the method is then fetched from
    // index count - 1.
    frame->insertAttribute(frame->newAttribute("check", FreeAttr::typeMethod), -1);
    frame->userAttributes()
        .at(frame->userAttributes().count() - 1)
        .method()
        ->setSource("print e\n");

    OutdatedFeatures::search();

    // "e" twice on line 3 is recorded twice.
    EXPECT_EQ(uses(), (Uses{
                          {"e", {{".Model.m", {2, 3, 3}}, {".Model:check", {1}}}},
                          {"IconRotation", {{".Model.m", {5}}}},
                          {"ImporterAktiv", {{".Model.n", {2}}}},
                          {"RuestImp", {{".Model.m", {4}}}},
                          {"z", {{".Model.n", {1}}}},
                      }));
    // Sorted by name, letter case aside.
    EXPECT_EQ(names(),
              (std::vector<std::string>{"e", "IconRotation", "ImporterAktiv", "RuestImp", "z"}));
}

TEST_F(OutdatedFeaturesTest, NamesTheModelAnswersOtherwiseAreNoUses) {
    // An outdated member of lists, not of frames.
    object(frame, "finde");
    // Takes the name "e" away from the built-in: without such an object in the frame, "print e"
    // would count as a use, as it does in the test above.
    object(frame, "e");
    methodInFrame("m", "print .Model.finde\n" // the object of that name
                       "print e\n"            // the object named "e"
                       "print self.~.finde\n" // the same object, reached from self
                       "print @.finde\n"      // cannot be worked out: a use
                       "print sin(1)\n");     // a current built-in
    methodInFrame("broken", "print e +\n");

    OutdatedFeatures::search();

    EXPECT_EQ(uses(), (Uses{{"finde", {{".Model.m", {4}}}}}))
        << "a method that does not compile is not searched";
}

TEST_F(OutdatedFeaturesTest, EachFeatureOffersItsReplacement) {
    methodInFrame("m", "print e\nprint z\nprint .Model.RuestImp\nprint .Model.IconRotation\n"
                       "print .Model.ImporterAktiv\n");
    OutdatedFeatures::search();

    struct Case {
        const char* name;
        const char* replacement; // null: none offered
        const char* alternative;
    };
    const Case cases[] = {
        {"e", "exp(1)", nullptr},
        {"z", "z_uniform(1, 0, 1)", nullptr},
        // The member's current name.
        {"RuestImp", "SetupImp", nullptr},
        // No current name: the help text offers two at its "/".
        {"IconRotation", "ObjectAngle", "ObjectMirrored"},
        // Neither a current name nor a help text.
        {"ImporterAktiv", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OutdatedFeature* f = feature(c.name);
        ASSERT_NE(f, nullptr);
        // A marker that must be overwritten: the call has to set the alternative to null itself
        // when it has none to offer, otherwise "unset" shows up in the comparison.
        const char* alternative = "unset";
        const char* replacement = VantrixAPI::Vantrix()->GetNewKeywords(*f, alternative);
        // A std::string must not be built from null, so null becomes "(none)" on both sides before
        // the texts are compared.
        EXPECT_EQ(replacement ? std::string(replacement) : "(none)",
                  c.replacement ? c.replacement : "(none)");
        EXPECT_EQ(alternative ? std::string(alternative) : "(none)",
                  c.alternative ? c.alternative : "(none)");
    }
}

TEST_F(OutdatedFeaturesTest, OccurrencesLeaveTheirFeatureAndTheListIsFreed) {
    TestMethod* m = methodInFrame("m", "print e\n");
    methodInFrame("n", "print e\n");
    OutdatedFeatures::search();
    const OutdatedFeature* e = feature("e");
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->occurrences.size(), 2u);
    // A plain pointer that adds no user of its own. As "n" was created last, its occurrence is at
    // 0 and that of "m" at 1.
    ObjLink* kept = e->occurrences[1].holder;
    EXPECT_EQ(kept->getOLObject(), m) << "methods are walked from the last";
    std::int32_t users = kept->getNumUsers();

    // Removes the occurrence of "n"; that of "m" moves from index 1 to 0 with its link unchanged.
    // The feature keeps one occurrence.
    VantrixAPI::Vantrix()->removeMethodFromOutdatedFeature(*e, 0);
    ASSERT_EQ(e->occurrences.size(), 1u);
    EXPECT_EQ(e->occurrences[0].holder, kept);

    VantrixAPI::Vantrix()->deleteOutdatedFeaturesList();
    EXPECT_TRUE(OutdatedFeatures::features().empty());
    // The link may have gone together with its last user, so it is asked of the method again and
    // not read through "kept". No link counts as zero users, which fits a count of 1 before.
    EXPECT_EQ(m->getAlreadyCreatedObjLink() ? m->getAlreadyCreatedObjLink()->getNumUsers() : 0,
              users - 1)
        << "the link the list held is released";
}

TEST_F(OutdatedFeaturesTest, TheFacadeListsTheFeaturesInOneWindow) {
    TestMethod* m = methodInFrame("m", "print e\n");
    VantrixAPI::FindOutdatedFeatures();
    COutdatedFeaturesDialog* window = COutdatedFeaturesDialog::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Outdated Methods, Attributes and Functions");
    EXPECT_EQ(window->entries(), (std::vector<std::u16string>{u"e"}));

    // A method that is not compiled yet is compiled for the search.
    m->core().setSource("print z\nprint .Model.RuestImp\n");
    // The second search replaces the earlier result: "e" is gone from the source and so from the
    // window.
    VantrixAPI::FindOutdatedFeatures();
    EXPECT_EQ(COutdatedFeaturesDialog::instance(), window) << "the open window is refilled";
    EXPECT_EQ(window->entries(), (std::vector<std::u16string>{u"RuestImp", u"z"}));
}

} // namespace
