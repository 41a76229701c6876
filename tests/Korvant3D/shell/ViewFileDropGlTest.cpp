// Files of the desktop dragged onto a 3D view window: what it takes, where it lands, and how it
// says what it refuses.
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/shell/ViewFileDrop.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/util/Console.h"
#include "tests/Korvant3D/scene/ImportScene.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"
#include "tests/support/TempFolder.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Boxes are off: what the view says goes to the recorded console.
class ViewFileDropTest : public ViewWindowTest {
protected:
    void SetUp() override {
        ViewWindowTest::SetUp();
        CommandLineOptions::setNoMessageBox(true);
        setConsoleFilter(consoleMessage);
        writeJtFile(*twoPartAssembly(), part);
    }
    void TearDown() override {
        setConsoleFilter(consolePrint | consoleInfo | consoleMessage);
        CommandLineOptions::setNoMessageBox(false);
        ViewWindowTest::TearDown();
    }

    static QMimeData* filesData(const std::vector<fs::path>& files) {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const fs::path& file : files)
            urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file.string())));
        data->setUrls(urls);
        return data;
    }
    // Whether the window offers to take the drag.
    static bool offered(CSrcView& window, const QMimeData& data) {
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        return enter.isAccepted();
    }
    // The drag enters first, as the window system's drags do.
    static bool drop(CSrcView& window, const QMimeData& data) {
        offered(window, data);
        QDropEvent dropped(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &dropped);
        return dropped.isAccepted();
    }
    int defaultGroupSize() const {
        return getDefaultGraphicGroup(*station->sceneNode())->numChildren();
    }

    ConsoleRecorder console;
    TempFolder folder;
    const fs::path part = folder / "part.jt";
};

TEST_F(ViewFileDropTest, AGraphicFileDroppedOnTheViewJoinsTheShownObjectsGraphics) {
    CSrcView& window = openWindow(station);
    const int before = defaultGroupSize();
    const std::unique_ptr<QMimeData> data(filesData({part}));
    EXPECT_TRUE(offered(window, *data));
    window.view()->clearRedrawRequests();
    EXPECT_TRUE(drop(window, *data));
    EXPECT_EQ(defaultGroupSize(), before + 1);
    EXPECT_TRUE(window.view()->fullRedrawRequested()) << "the scene's extents change";
    EXPECT_TRUE(console.lines().empty());
}

TEST_F(ViewFileDropTest, ObjectFilesAndOtherContentAreRefusedWhateverTheLetterCase) {
    CSrcView& window = openWindow(station);
    const int before = defaultGroupSize();
    for (const char* name : {"stored.s3d", "STORED.S3D", "Stored.S3d"}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<QMimeData> data(filesData({folder / name}));
        EXPECT_FALSE(offered(window, *data));
        EXPECT_FALSE(drop(window, *data));
    }
    const std::unique_ptr<QMimeData> mixed(filesData({part, folder / "stored.s3d"}));
    EXPECT_FALSE(offered(window, *mixed)) << "all files or none";
    QMimeData text;
    text.setText("Press");
    EXPECT_FALSE(offered(window, text));
    QMimeData remote;
    remote.setUrls({QUrl("https://example.org/part.jt")});
    EXPECT_FALSE(offered(window, remote));
    EXPECT_EQ(defaultGroupSize(), before);
    EXPECT_FALSE(ViewFileDrop::dropFile(*window.view(), (folder / "x.S3D").string()));
}

TEST_F(ViewFileDropTest, AFileThatCannotBeReadIsReportedAndChangesNothing) {
    CSrcView& window = openWindow(station);
    const int before = defaultGroupSize();
    const fs::path broken = folder / "broken.jt";
    TempFolder::write(broken, "not a JT file");
    const std::unique_ptr<QMimeData> data(filesData({broken}));
    EXPECT_TRUE(drop(window, *data));
    EXPECT_EQ(defaultGroupSize(), before);
    EXPECT_EQ(console.lines(), std::vector<std::string>{"Importing the graphic file failed."});
}

TEST_F(ViewFileDropTest, AnObjectWithOnlyGeneratedGraphicsRefusesTheFileWithItsReason) {
    CSrcView& window = openWindow(station);
    KvGraphic* group = getDefaultGraphicGroup(*station->sceneNode());
    group->setGraphicFlag(KvGraphic::generated, true);
    const int before = defaultGroupSize();
    EXPECT_FALSE(ViewFileDrop::dropFile(*window.view(), part.string()));
    EXPECT_EQ(defaultGroupSize(), before);
    EXPECT_EQ(console.lines(),
              (std::vector<std::string>{"The object you are trying to drop the graphic into has "
                                        "only a generated graphic group.",
                                        "Add a graphic group in order to edit the object "
                                        "graphic."}));
}

} // namespace
