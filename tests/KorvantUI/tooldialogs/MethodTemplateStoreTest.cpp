// The method templates on disk: the folder of the model language and its fall-backs, the two
// heading lines of a file, the order of the categories, shortcut keys and the text of a
// template.
#include "KorvantUI/tooldialogs/MethodTemplateStore.h"

#include "KorvantUI/framework/DialogIF.h"
#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Template = MethodTemplateStore::MethodTemplate;

class MethodTemplateStoreTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        facade.installInLibrary();
    }
    void TearDown() override { DialogIF::Reset(); }

    // A template file (UTF-8) under the root.
    void write(const fs::path& file, const std::string& text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file, std::ios::binary) << text;
    }

    std::vector<std::u16string> categoryNames(const MethodTemplateStore& store) const {
        std::vector<std::u16string> names;
        for (const MethodTemplateStore::Category& category : store.categories())
            names.push_back(category.folder);
        return names;
    }

    RecordingFacade facade{false};
    const TempFolder files;
    const fs::path root = files.path();
};

TEST_F(MethodTemplateStoreTest, TheModelLanguagesFolderFallsBackToEnglishThenToNone) {
    const struct {
        const char* name;
        std::vector<const char*> folders;
        int language;
        std::u16string rootEnd;
        int count;
    } cases[] = {
        {"German present", {"German/A", "English/B"}, 10, u"/German/", 1},
        {"German missing", {"English/B"}, 10, u"/English/", 1},
        {"English missing", {"C", "D"}, 7, u"/", 2},
        {"none asked", {"C", "English/B"}, 0, u"/", 1},
        {"nothing there", {}, 10, u"", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        if (!c.folders.empty())
            fs::create_directories(root);
        for (const char* folder : c.folders)
            write(fs::path(folder) / "t.txt", "Name\nDescription\ntext\n");
        MethodTemplateStore store;
        EXPECT_EQ(store.load(root.u16string(), c.language), c.count);
        if (c.count >= 0) {
            EXPECT_EQ(store.root(), root.u16string() + c.rootEnd);
        }
    }
}

TEST_F(MethodTemplateStoreTest, TheHeadingLinesGiveKeyNameDescriptionAndSnippetFlag) {
    const std::string longDescription(1500, 'd');
    const struct {
        const char* name;
        std::string text;
        bool read;
        char16_t key;
        std::u16string templateName;
        std::u16string description;
        bool snippet;
    } cases[] = {
        {"comment lines with shortcut", "-- ^T+X Loop\n-- Repeats\nbody", true, u'X', u"Loop",
         u"Repeats", false},
        {"lower-case key", "^T+f For\nCounts", true, u'F', u"For", u"Counts", false},
        {"comment mark without blank", "--Plain\n--Text", true, 0, u"Plain", u"Text", false},
        {"snippet", "Print*\n", true, 0, u"Print*", u"", true},
        {"name of 102 characters", std::string(102, 'n') + "\n", true, 0, std::u16string(102, u'n'),
         u"", false},
        {"name of 103 characters", std::string(103, 'n') + "\n", false, 0, u"", u"", false},
        {"empty first line", "\nDescription\n", false, 0, u"", u"", false},
        {"comment mark alone", "-- \nDescription\n", false, 0, u"", u"", false},
        {"shortcut prefix alone", "^T+\nDescription\n", false, 0, u"", u"", false},
        {"shortcut without name", "-- ^T+Q\nDescription\n", false, 0, u"", u"", false},
        {"long description", "Name\n" + longDescription, true, 0, u"Name",
         std::u16string(1022, u'd'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::u16string text(c.text.begin(), c.text.end());
        const std::optional<Template> heading = MethodTemplateStore::readHeading(text);
        ASSERT_EQ(heading.has_value(), c.read);
        if (heading) {
            EXPECT_EQ(heading->key, c.key);
            EXPECT_EQ(heading->name, c.templateName);
            EXPECT_EQ(heading->description, c.description);
            EXPECT_EQ(heading->snippet, c.snippet);
        }
    }
}

TEST_F(MethodTemplateStoreTest, OnlyTextFilesOfVisibleCategoriesCountAndSnippetCategoriesComeLast) {
    write("English/A/s.txt", "Snippet A*\n\n");
    write("English/B/b.txt", "B\n\n");
    write("English/B/b.TXT", "Not a template\n\n");
    write("English/B/notes.md", "Not a template\n\n");
    write("English/C/s.txt", "Snippet C*\n\n");
    write("English/D/d.txt", "D\n\n");
    write("English/.hidden/h.txt", "Hidden\n\n");
    write("English/E/empty.txt", "\n\n");
    MethodTemplateStore store;
    EXPECT_EQ(store.load(root.u16string(), 7), 4);
    // Each category with a snippet moved to the end, as met from the last to the first.
    EXPECT_EQ(categoryNames(store), (std::vector<std::u16string>{u"B", u"D", u"E", u"C", u"A"}));
    ASSERT_EQ(store.categories()[0].templates.size(), 1u);
    EXPECT_EQ(store.categories()[0].templates[0].name, u"B");
    EXPECT_EQ(store.categories()[0].templates[0].category, u"B");
    EXPECT_EQ(store.categories()[0].templates[0].fileName, u"b.txt");
    EXPECT_TRUE(store.categories()[2].templates.empty());
}

TEST_F(MethodTemplateStoreTest, TheFirstTemplateOfAKeyWinsInEitherCase) {
    write("English/A/1.txt", "^T+K First\n\n");
    write("English/A/2.txt", "^T+k Second\n\n");
    write("English/B/3.txt", "^T+K Third\n\n");
    write("English/B/4.txt", "^T+M Fourth\n\n");
    MethodTemplateStore store;
    ASSERT_EQ(store.load(root.u16string(), 7), 4);
    const struct {
        char16_t key;
        const char16_t* name;
    } cases[] = {{u'k', u"First"}, {u'K', u"First"}, {u'm', u"Fourth"},
                 {u'Z', nullptr},  {u' ', nullptr},  {0, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.key));
        const Template* found = store.byKey(c.key);
        if (c.name) {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->name, c.name);
        } else {
            EXPECT_EQ(found, nullptr);
        }
    }
}

TEST_F(MethodTemplateStoreTest, ATemplatesTextFollowsItsHeadingAndAnUnreadableOneIsReported) {
    write("English/A/t.txt", "-- Name\n-- Description\nprint 1\nprint 2\n");
    MethodTemplateStore store;
    ASSERT_EQ(store.load(root.u16string(), 7), 1);
    const Template& entry = store.categories()[0].templates[0];
    EXPECT_EQ(MethodTemplateStore::readText(entry), std::u16string(u"print 1\nprint 2\n"));
    EXPECT_TRUE(facade.calls().empty());
    fs::remove(root / "English/A/t.txt");
    EXPECT_EQ(MethodTemplateStore::readText(entry), std::nullopt);
    EXPECT_EQ(facade.calls(),
              (std::vector<RecordingFacade::Call>{{"DisplayNwMessage", nullptr, 8291}}));
}

} // namespace
