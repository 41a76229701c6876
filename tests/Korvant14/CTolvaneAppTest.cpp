// The program's recent files open through the core, and its about box.
#include "Korvant14/CTolvaneApp.h"

#include "Korvant14/CAboutDialog.h"
#include "KorvantCore/api/ProductVersion.h"
#include "KorvantCore/objects/Palete.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QImage>

#include <algorithm>

namespace {

// Puts the program object on top of the main window fixture. Members are initialised in the order
// of their declaration, so argc, name and argv have to stay above program, which is constructed
// from them. As in main, argv ends with a null pointer.
class CTolvaneAppTest : public MainWindowFixture {
protected:
    bool listed(const std::u16string& file) {
        const std::vector<std::u16string>& files = program.recentFiles().files();
        return std::find(files.begin(), files.end(), file) != files.end();
    }

    int argc = 1;
    char name[10] = "Korvant14";
    char* argv[2] = {name, nullptr};
    CTolvaneApp program{argc, argv};
};

TEST_F(CTolvaneAppTest, ARecentFileThatOpensComesFirstAndOneThatDoesNotGoes) {
    const std::filesystem::path sample = folder / "sample.tolv";
    saveSample(sample);
    const std::u16string missing = (folder / "missing.tolv").u16string();
    // The missing file is put on the list by hand, so that its removal after the failed opening
    // can be seen.
    program.recentFiles().add(missing);
    EXPECT_TRUE(program.OpenDocumentFile(sample.u16string()));
    EXPECT_EQ(Palete::modelState(), Palete::modelLoaded);
    EXPECT_EQ(program.recentFiles().files().front(), sample.u16string());
    EXPECT_FALSE(program.OpenDocumentFile(missing));
    EXPECT_FALSE(listed(missing));
    EXPECT_TRUE(listed(sample.u16string()));
}

TEST_F(CTolvaneAppTest, TheListKeepsSixteenFilesNewestFirst) {
    // Adds "ma" to "mt". With room for sixteen, the four oldest, "ma" to "md", drop out and "me"
    // is the last one left.
    for (int i = 0; i < 20; ++i)
        program.recentFiles().add(u"m" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    // A second list reads the stored entries, which shows that adding alone has already saved
    // them.
    RecentFileList stored;
    stored.load();
    EXPECT_EQ(stored.files().size(), RecentFileList::size);
    EXPECT_EQ(stored.files().front(), u"mt");
    EXPECT_EQ(stored.files().back(), u"me");
}

TEST_F(CTolvaneAppTest, TheAboutBoxShowsTheVersionOnItsPicture) {
    CAboutDialog about;
    EXPECT_EQ(about.versionText(),
              QStringLiteral(KORVANT_PRODUCT_NAME ", Version " KORVANT_VERSION_TEXT));
    EXPECT_FALSE(about.noticeText().isEmpty());
    const double scale = about.logicalDpiX() / 96.0;
    // The width grows with the screen's resolution: 650 at 96 dpi and 812 at 120 dpi, where 812.5
    // is cut off.
    EXPECT_EQ(about.width(), static_cast<int>(650 * scale));
    const QImage picture = about.grab().toImage();
    // The picture's teal, not the dialog's own background.
    const QColor corner = picture.pixelColor(2, 2);
    EXPECT_LT(corner.red(), 40);
    EXPECT_GT(corner.blue(), 100);
}

} // namespace
