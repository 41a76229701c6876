// The preview of a model's 3D side: the active view drawn as a PNG picture into the file.
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/shell/ViewPreviewImage.h"
#include "KorvantCore/startup/ModelSave.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/CompoundStorage.h"
#include "platform/storage/CompoundStream.h"
#include "tests/Korvant3D/shell/ViewWindowFixture.h"
#include "tests/support/TempFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

class PreviewImage : public ViewWindowTest {
protected:
    // Writing a preview needs an existing compound file, so an empty one is created and committed.
    // It is closed again at the end of this method, before a test opens it by its path.
    void SetUp() override {
        ViewWindowTest::SetUp();
        StorageStatus status;
        auto created = CompoundFile::open(path, CompoundFile::Mode::create, status);
        ASSERT_TRUE(created && created->commit());
    }
    // A missing file or stream gives a null image, which the tests read as "nothing stored". The
    // data is decoded strictly as PNG, so another picture format would give a null image as well.
    QImage storedPreview() const {
        StorageStatus status;
        auto file = CompoundFile::open(path, CompoundFile::Mode::read, status);
        auto stream = file ? file->root().openStream(ModelSave::previewStream, status) : nullptr;
        if (!stream)
            return {};
        std::vector<unsigned char> bytes(static_cast<std::size_t>(stream->size()));
        stream->read(bytes.data(), bytes.size());
        return QImage::fromData(bytes.data(), static_cast<int>(bytes.size()), "PNG");
    }

    TempFolder folder;
    // Built from `folder`, which therefore has to be declared first.
    std::filesystem::path path = folder / "model.tolv";
};

TEST_F(PreviewImage, TheActiveViewIsStoredAtThePreviewSizeAndKeepsItsOwn) {
    OptView& view = *openWindow(frame).view();
    // The writer is given a path and no view; it takes the current one.
    OptViewList::makeCurrent(&view);
    ASSERT_TRUE(ViewPreviewImage::writePreviewImage(path));
    const QImage preview = storedPreview();
    ASSERT_FALSE(preview.isNull());
    EXPECT_EQ(preview.width(), ViewPreviewImage::width);
    EXPECT_EQ(preview.height(), ViewPreviewImage::height);
    // The picture has a size of its own, and the view must be back at its former size afterwards.
    EXPECT_EQ(view.width(), side);
    EXPECT_EQ(view.height(), side);
}

TEST_F(PreviewImage, WithoutAnActiveViewOrACompoundFileNothingIsWritten) {
    ASSERT_EQ(OptViewList::currentView(), nullptr);
    EXPECT_FALSE(ViewPreviewImage::writePreviewImage(path));
    EXPECT_TRUE(storedPreview().isNull());

    // Now there is an active view, so the missing file is the one reason left for the failure. The
    // file must not be created either.
    OptView& view = *openWindow(frame).view();
    OptViewList::makeCurrent(&view);
    EXPECT_FALSE(ViewPreviewImage::writePreviewImage(folder / "missing.tolv"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.tolv"));
}

} // namespace
