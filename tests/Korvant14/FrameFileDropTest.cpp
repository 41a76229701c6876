// Files from the desktop dropped onto a frame's window become file links there.
#include "Korvant14/CMainFrame.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/NwFileLink.h"
#include "tests/Korvant14/MainWindowFixture.h"

#include <QMimeData>
#include <QUrl>

namespace {

using FrameFileDropTest = MainWindowFixture;

TEST_F(FrameFileDropTest, AFileDroppedOnAFrameWindowBecomesAFileLink) {
    openSample();
    auto* linkClass = new NwFileLink(nullptr, NwObj::modeDerive);
    linkClass->setClass(true);
    linkClass->setName("FileLink", 4);
    ASSERT_TRUE(NwObjFolder::rootFolder()->adopt(linkClass, false));
    auto* plant = static_cast<Network*>(objectAt(".Models.Frame"));
    ASSERT_NE(plant, nullptr);
    VantrixAPI& facade = *VantrixAPI::Vantrix();
    // The window's user of the frame, as the view holds it.
    ObjLink* link = plant->getObjLink();
    QMimeData text;
    text.setText(QStringLiteral("no file"));
    EXPECT_FALSE(facade.CanDropOnNetwork(link, &text)) << "no window yet";
    ASSERT_TRUE(plant->openDialog(false));

    EXPECT_FALSE(facade.CanDropOnNetwork(link, &text));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile(QStringLiteral("/data/plan.pdf")),
                   QUrl(QStringLiteral("https://example.org/remote.pdf"))});
    ASSERT_TRUE(facade.CanDropOnNetwork(link, &files));
    const std::int32_t before = plant->childCount();
    // Onto an object a file only beeps; a spot of its own takes it.
    ASSERT_TRUE(facade.OnDropNetwork(link, &files, 40, 40, 1));
    ASSERT_EQ(plant->childCount(), before) << "onto the object at the corner";
    ASSERT_TRUE(facade.OnDropNetwork(link, &files, 700, 500, 1));
    ASSERT_EQ(plant->childCount(), before + 1) << "the local file only";
    auto* made = dynamic_cast<NwFileLink*>(plant->childAt(plant->childCount() - 1));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->fileName(), "/data/plan.pdf");
    EXPECT_FALSE(made->embeds()) << "without boxes the answer is No";
    link->forgetIt();
}

} // namespace
