// Saving and opening a large model show the progress window with its text while the work goes
// on, its bar moving with the objects written and the file read, and close it at the end; a run
// that no one sees shows none. Saving an object file shows it scaled to the objects it writes.
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/util/Progress.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/startup/ModelOpenFixture.h"
#include "tests/KorvantCore/startup/ObjectFileFixture.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QProgressDialog>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Notes the text and range of every progress window as it is shown.
class ShownProgress : public QObject {
public:
    struct Shown {
        QString text;
        int maximum;
    };

    ShownProgress() { qApp->installEventFilter(this); }
    ~ShownProgress() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QProgressDialog*>(watched))
                shown.push_back({dialog->labelText(), dialog->maximum()});
        return false;
    }

    std::vector<Shown> shown;
};

class ModelProgressTest : public ModelOpenTest {
protected:
    void SetUp() override {
        ModelOpenTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
    }
    void TearDown() override {
        UiApplication::presumeScreen(false);
        closeProgress();
        ModelOpenTest::TearDown();
    }
    // Enough folders that the file's text runs over many of the reader's chunks.
    void saveLargeModel(const std::filesystem::path& path) {
        for (int i = 0; i < 4000; ++i)
            root()->appendChild(new NwObjFolder(("Folder" + std::to_string(i)).c_str(), false));
        Palete::setModelState(Palete::modelLoaded);
        ModelState::setPath(path, true);
        ASSERT_TRUE(ModelSave::saveModelAs(ModelSave::Target::plain));
    }
};

TEST_F(ModelProgressTest, SavingAndOpeningALargeModelShowTheWindowAndCloseIt) {
    UiApplication::presumeScreen(true);
    const std::filesystem::path path = folder.path() / "large.tolv";
    ShownProgress progress;
    saveLargeModel(path);
    ASSERT_EQ(progress.shown.size(), 1u);
    EXPECT_EQ(progress.shown[0].text, "Saving Model");
    EXPECT_GE(progress.shown[0].maximum, 100) << "scaled to the objects";
    EXPECT_GT(getProgressPosition(), 0) << "the bar moved with the objects written";
    EXPECT_EQ(getProgressBarMaximum(), -1) << "closed when the file was written";
    closeModel();

    setProgressPercent(0);
    ASSERT_TRUE(ModelOpen::loadModel(path));
    ASSERT_EQ(progress.shown.size(), 2u);
    EXPECT_EQ(progress.shown[1].text, "Opening Model");
    EXPECT_GE(progress.shown[1].maximum, 100) << "scaled to the file";
    EXPECT_GT(getProgressPosition(), 0) << "the bar moved as the file was read";
    EXPECT_EQ(getProgressBarMaximum(), -1) << "closed when the model was read";
    EXPECT_NE(root()->findChild("Folder3999"), nullptr);
}

TEST_F(ModelProgressTest, NoWindowWhereNoOneSeesIt) {
    ASSERT_FALSE(UiApplication::reachesScreen());
    const std::filesystem::path path = folder.path() / "large.tolv";
    ShownProgress progress;
    saveLargeModel(path);
    closeModel();
    ASSERT_TRUE(ModelOpen::loadModel(path));
    EXPECT_TRUE(progress.shown.empty());
    EXPECT_GT(getProgressPosition(), 0) << "the positions are kept all the same";
}

class ObjectProgressTest : public ObjectFileTest {
protected:
    void TearDown() override {
        UiApplication::presumeScreen(false);
        closeProgress();
        ObjectFileTest::TearDown();
    }
};

TEST_F(ObjectProgressTest, SavingAnObjectShowsTheWindowScaledToTheObjectsWritten) {
    ASSERT_TRUE(UiApplication::ensure());
    UiApplication::presumeScreen(true);
    ShownProgress progress;
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), folder / "lib.obj"));
    ASSERT_EQ(progress.shown.size(), 1u);
    EXPECT_EQ(progress.shown[0].text, "Saving Object");
    // The folder, the frame and its station at least, and the classes they need.
    EXPECT_GE(progress.shown[0].maximum, 3) << "scaled to the objects written";
    EXPECT_EQ(getProgressBarMaximum(), -1) << "closed before the file was finished";

    // Within the counting window of several files the save only counts a step.
    openCountedProgress(u"", 2);
    ASSERT_TRUE(ObjectFile::writeObjectFile(*objectAt(".Lib"), folder / "again.obj"));
    EXPECT_EQ(getProgressBarPosition(), 1);
    EXPECT_EQ(getProgressBarMaximum(), 2) << "the counting window stays";
}

} // namespace
