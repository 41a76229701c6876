/*
 * Writes the model and then the interpreter's state into one text, destroys the live model, and
 * reads the text back so that waiting methods can run on. A test saves, opens the text, perhaps
 * saves again to compare, then runs to a later end. Opening replaces the inherited root, frame and
 * controller, so pointers taken from the earlier model are dead afterwards.
 */
#include "tests/KorvantCore/script/SavedRunFixture.h"

#include "KorvantCore/events/EventCommandQueue.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/AccessObjectLinks.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/util/PathVar.h"

void SavedRunTest::TearDown() {
    Interpreter::discardSuspended(nullptr);
    TimedRunTest::TearDown();
}

std::string SavedRunTest::save() {
    return file.write([&](ObjFileWriter& writer) {
        // Spans both writes; the root goes first because open reads the objects before the state.
        const AccessObjectLinks heldPlaces;
        EXPECT_TRUE(root->writeTo(writer));
        Interpreter::writeState(writer);
    });
}

std::string SavedRunTest::saveAgain() {
    // A second file, so `file` keeps the text it was opened with.
    KeywordTextFile again;
    return again.write([&](ObjFileWriter& writer) {
        const AccessObjectLinks heldPlaces;
        EXPECT_TRUE(root->writeTo(writer));
        Interpreter::writeState(writer);
    });
}

TimedRunTest::Lines SavedRunTest::open(const std::string& text) {
    file.writeText(text);
    // Queued commands run out while the model still exists.
    while (executeNextCommand()) {
    }
    log.controller = nullptr;
    NwObjFolder::setRootFolder(nullptr);
    root->destroyNow();
    // Chains left from the old model would be counted among those read back.
    EXPECT_EQ(Interpreter::sleepingCount(), 0u);
    EXPECT_EQ(Interpreter::suspendedCount(), 0u);
    console.output.clear();
    NwObj* read = file.readObjectGroup();
    // Settles the objects' own paths before the state is read.
    PathVar::relocatePending();
    root = dynamic_cast<NwObjFolder*>(read);
    EXPECT_NE(root, nullptr);
    if (!root)
        return console.lines();
    NwObjFolder::setRootFolder(root);
    frame = dynamic_cast<Network*>(root->findChild("Model"));
    controller = frame ? dynamic_cast<EventCtl*>(frame->findChild("EventController")) : nullptr;
    EXPECT_NE(controller, nullptr);
    Interpreter::readState(file.reader(), false);
    // The loader turns the paths read into values into links once every block is read.
    PathVar::relocatePending();
    Interpreter::finishStateLoad();
    return console.lines();
}

TimedRunTest::Lines SavedRunTest::runOnTo(double end) {
    console.output.clear();
    controller->setEnd(end);
    controller->requestStart(false);
    return pumpAll();
}

std::string SavedRunTest::whole(const std::string& body) const {
    // The header is what precedes the body: with 500 characters of text and a 460-character body,
    // the first 40 stay.
    return file.text().substr(0, file.text().size() - file.body().size()) + body;
}

std::string SavedRunTest::block(const std::string& text, const std::string& keyword) {
    // The leading newline, kept in the result, ties the keyword to a line's start; the result runs
    // to the text's end.
    std::size_t start = text.find("\n" + keyword + " {");
    return start == std::string::npos ? "" : text.substr(start);
}
