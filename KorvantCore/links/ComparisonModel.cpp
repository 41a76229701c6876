/*
 * Reads a second model beside the open one, compares the two root folders and leaves the result in
 * the shared comparison tree. Opening the file decides between a full model and an object file,
 * and each has its own loader that fills the comparison palette. Loading borrows global state: the
 * root folder, the load version, the seed counter and the saved-object table are put back or
 * emptied before the comparison returns. The palette is freed before the window is shown, which
 * works because the tree links only to the open model and keeps its texts in an arena.
 */
#include "KorvantCore/links/ComparisonModel.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/events/ObjectSeed.h"
#include "KorvantCore/links/CompArena.h"
#include "KorvantCore/links/CompPalete.h"
#include "KorvantCore/links/CompTreeEntry.h"
#include "KorvantCore/links/CompTreeWindows.h"
#include "KorvantCore/links/ComparisonTree.h"
#include "KorvantCore/links/ObjectComparison.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/FileDataSource.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjectFile.h"
#include "KorvantCore/startup/OpenErrorReport.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/util/FileTypeDialog.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <clocale>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Files older than 8.0 are not compared.
constexpr int oldestComparedMajor = 8;

std::uint32_t savedSeedCounter = 0;

enum class Content { none, model, objects };

// Opens the file for the reader and tells what it holds; none after a message.
Content openComparisonModelFile(ObjFileReader& reader, const fs::path& path,
                                OpenErrorReport& report) {
    int status = reader.stream().openForReading(path, "CoreData", nullptr, true);
    if (status == CompressedStream::notAStorage) {
        // The storage is released before the same stream is opened again on the plain file.
        reader.stream().releaseStorage();
        status = FileDataSource::open(reader.stream(), path);
    }
    if (!report.openStatus(status, path, reader.stream()))
        return Content::none;
    if (reader.start() != 0) {
        report.fail(ResMessage::loadUtf8With1(ModelOpen::notAModelMessage,
                                              OpenErrorReport::pathArgument(path)));
        return Content::none;
    }
    if (!ModelOpen::versionReadable(reader, oldestComparedMajor, report))
        return Content::none;
    // An "Exceptions" string may stand before the first block; it is consumed so that the next
    // keyword decides the content.
    if (std::string_view(reader.peekKeyword()) == "Exceptions") {
        reader.consumeKeyword();
        reader.readString();
    }
    std::string_view keyword = reader.peekKeyword();
    if (keyword == "palete") {
        reader.consumeKeyword();
        return Content::model;
    }
    if (keyword == "macro")
        return Content::objects;
    report.fail(ResMessage::loadUtf8With1(ModelOpen::notAModelMessage,
                                          OpenErrorReport::pathArgument(path)));
    return Content::none;
}

// The palette block, then the phases of a model load, all with the second model as the one
// that paths start from. False when the text is damaged: when the palette's block breaks off,
// or the stream does not end whole, which only its end tells.
bool readComparisonModel(ObjFileReader& reader, CompPalete& palette) {
    CompPalete::SecondModelScope scope;
    palette.readFrom(reader);
    if (reader.textEnded())
        return false;
    // The rest is read although nothing in it is used, because only the end of the stream shows
    // whether it is whole. A closing brace is consumed by itself, as it has no value to skip.
    for (std::string_view keyword = reader.peekKeyword(); !keyword.empty();
         keyword = reader.peekKeyword())
        if (keyword == "}")
            reader.consumeKeyword();
        else
            reader.skipValue();
    if (reader.formatError() != ObjFileReader::FormatError::none ||
        reader.status() != CompressedStream::ended)
        return false;
    // Only text that passed the checks above reaches these phases; afterLoad(0) runs before
    // registration and propagation, afterLoad(1) after them.
    PathVar::relocatePending();
    palette.relocate();
    palette.afterLoad(0);
    palette.registerWithOrigin();
    palette.propagateToDerivatives();
    ObjectFile::propagateWithinFrames(*palette.rootFolder());
    palette.afterLoad(1);
    return true;
}

// The objects of an object or library file go into the comparison folder.
bool loadObjectFileIntoComparison(const fs::path& path, std::string* errorText) {
    // The comparison palette must exist by now; without one the scope would leave the open model's
    // root folder in place.
    CompPalete::SecondModelScope scope;
    std::vector<NwObj*> holding;
    ObjectFile::LoadRecord record;
    NwObj* saved = ObjectFile::readObjectFile(path, holding, true, true, record, errorText);
    if (!saved) {
        // A failed read can leave objects in the list; no folder has taken them yet, so they are
        // destroyed here.
        for (NwObj* object : holding)
            object->destroyNow();
        return false;
    }
    for (NwObj* object : holding)
        CompPalete::comparisonFolder()->appendChild(object);
    return true;
}

// The version number of the open model's file as the window shows it.
void openModelVersion(int (&version)[3]) {
    // Adding 9 carries patch numbers 991 to 999 into the next minor version, where they show as
    // negative: 12002995 gives m = 12003004 and so 8, 3 and 995 - 1000 = -5, while 12002990 gives
    // 8, 2 and 990.
    const std::int64_t m = ModelState::loadVersion() + 9;
    version[0] = static_cast<int>(m / 1000000 - 4);
    version[1] = static_cast<int>(m / 1000 - (m / 1000000) * 1000);
    const int third = static_cast<int>((m - 9) % 1000);
    version[2] = third < 991 ? third : third - 1000;
}

} // namespace

// Call it only while no comparison palette exists: a second call would overwrite the saved counter
// and lose the first palette.
CompPalete* ComparisonModel::createComparisonPalette() {
    savedSeedCounter = ObjectSeed::seedCounter;
    ObjectSeed::seedCounter = 10;
    CompPalete::current_ = new CompPalete();
    return CompPalete::current_;
}

void ComparisonModel::freeComparisonModel() {
    if (CompPalete* palette = CompPalete::current_) {
        // Cleared before the destruction, so that code run by it finds no comparison palette. The
        // counter is restored only along with a palette, so a repeated call changes nothing.
        CompPalete::current_ = nullptr;
        palette->destroyNow();
        ObjectSeed::seedCounter = savedSeedCounter;
    }
}

bool ComparisonModel::openModelToCompare(const fs::path& path, std::string* errorText,
                                         OpenErrorReport::Failure* failure) {
    if (path.empty()) {
        FileTypeDialog dialog(FileTypeDialog::Mode::open, ModelSave::modelFilesFilter);
        bool chosen = dialog.doModal();
        // Set before the cancel is tested, so the program goes on in the "C" locale, with a point
        // as decimal sign, either way.
        std::setlocale(LC_ALL, "C");
        if (!chosen)
            return false;
        return openModelToCompare(dialog.path(), errorText, failure);
    }
    // An earlier result in the window is gone even when the new file then cannot be opened.
    if (CompTreeWindows* window = CompTreeWindows::installed())
        window->close();
    OpenErrorReport report(errorText, failure);
    ObjFileReader reader("Tolvane");
    Content content = openComparisonModelFile(reader, path, report);
    if (content == Content::none) {
        reader.close();
        return false;
    }
    const int comparedVersion[3] = {reader.majorVersion() - 4, reader.minorVersion(),
                                    reader.patchLevel()};
    const std::int64_t savedLoadVersion = ModelState::loadVersion();
    ModelState::setLoadVersion(reader.fileVersion());
    // Emptied before and after the read, so that entries of different files do not mix.
    ObjFileReader::savedObjects().release();
    CompPalete& palette = *createComparisonPalette();
    bool read;
    if (content == Content::model) {
        read = readComparisonModel(reader, palette);
        reader.close();
    } else {
        // The loader opens the path itself, so this reader lets go of the file first.
        reader.close();
        read = loadObjectFileIntoComparison(path, errorText);
    }
    ObjFileReader::savedObjects().release();
    ModelState::setLoadVersion(savedLoadVersion);
    if (!read) {
        freeComparisonModel();
        // The object file's reader told its own error.
        if (content == Content::model)
            report.fail(ResMessage::loadUtf8(ModelOpen::cannotReadMessage));
        else
            report.noteFailure(OpenErrorReport::Failure::damaged);
        return false;
    }

    // Needed besides the window's close, since a tree made with no window installed is still
    // there. It must come before the name is copied, because it empties the arena.
    ComparisonTree::free();
    CompTreeEntry& root = ComparisonTree::root();
    NwObjFolder* openRoot = Palete::modelPalette()->rootFolder();
    root.linkObject(openRoot);
    root.setName(CompArena::shared().copy(openRoot->getName()));
    ObjectComparison comparison(CompArena::shared());
    comparison.compareFolderContents(root, *openRoot, *CompPalete::comparisonFolder());
    freeComparisonModel();

    int currentVersion[3];
    openModelVersion(currentVersion);
    std::u16string comparedPath = BaseDLL::toUnicodeString(path.string().c_str());
    std::u16string currentPath = BaseDLL::toUnicodeString(ModelState::path().string().c_str());
    if (CompTreeWindows* window = CompTreeWindows::installed())
        window->show(comparedPath, currentPath, comparedVersion, currentVersion);
    return true;
}
