// Methods that wait in a model saved with the interpreter's state and read into an empty model
// as a model is opened, then run on.
#pragma once

#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <string>

class SavedRunTest : public TimedRunTest {
protected:
    void TearDown() override;

    // The model and the interpreter's state as a model file holds them.
    std::string save();
    // The saved text, edited, read into an empty model as a model is opened. Answers the
    // console lines the reading wrote.
    Lines open(const std::string& text);
    // What a save writes right after the reading: the same text when nothing was lost.
    std::string saveAgain();
    Lines runOnTo(double end);
    // The text with the header of the current version.
    std::string whole(const std::string& body) const;
    // The text from the block's line on, empty without the block.
    static std::string block(const std::string& text, const std::string& keyword);

    KeywordTextFile file;
};
