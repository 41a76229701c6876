// The toolbar's keyword block: its tool window with the title, the label, whether it is shown,
// and one entry per button.
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"

namespace {

namespace NwToolbarKeyword {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t {
    title = 1,
    label,
    showInToolBox,
    button,
    buttonPath,
    separator,
};

// These spellings are the file format and must match the literals in writeTo letter for letter,
// "Seperator" included; a keyword that differs would be skipped on reading.
constinit const KeywordRow rows[] = {
    {title, "Title"}, {label, "TBLabel"}, {showInToolBox, "ShowInToolBox"},
    {button, "-"},    {buttonPath, ">"},  {separator, "Seperator"},
    {0, nullptr},
};
} // namespace NwToolbarKeyword

} // namespace

constinit KeywordTable NwToolbar::keywords("NwToolbar", NwToolbarKeyword::rows);

bool NwToolbar::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwToolbar");
    if (!NwObj::writeTo(writer))
        return false;
    // The tool window is a block nested in the toolbar's own, hence the two endBlock calls at the
    // end.
    writer.beginBlock("AToolWin");
    writer.writeKeyword("Title");
    writer.writeString(title_.c_str());
    // The label and the hidden flag are written only when they differ from the defaults of a fresh
    // toolbar, so a reader that misses them keeps an empty label and a shown toolbar.
    if (!label_.empty()) {
        writer.writeKeyword("TBLabel");
        writer.writeWideString(BaseDLL::toUnicodeString(label_.c_str()).c_str());
    }
    if (!shown_) {
        writer.writeKeyword("ShowInToolBox");
        writer.writeBool(false);
    }
    // Classes outside the written object are found by their paths when it is read elsewhere.
    const bool withPaths = NwObjFolder::isWritingMarkedChildren();
    for (std::int32_t i = 0; i < buttonCount(); ++i) {
        NwObj* buttonObject = buttonClass(i);
        // The separator test comes first because buttonClass is null for a separator as well; what
        // is still null after it is a button whose class is gone, and that is left out.
        if (isSeparator(i)) {
            writer.writeKeyword("Seperator");
            continue;
        }
        if (!buttonObject)
            continue;
        writer.writeKeyword("-");
        writer.writeObjectRef(buttonObject);
        // The path must directly follow its button, as the reader attaches it to the last entry
        // read.
        if (withPaths) {
            writer.writeKeyword(">");
            writer.writeString(buttonObject->getPath().value_or("").c_str());
        }
    }
    writer.endBlock();
    writer.endBlock();
    return true;
}

int NwToolbar::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (std::string_view(keyword) == "AToolWin") {
            // Consuming the keyword also takes the opening brace, so readToolWindow starts at the
            // first inner keyword. Other keywords stay pending for the base class.
            reader.consumeKeyword();
            readToolWindow(reader);
        } else {
            NwObj::readFrom(reader);
        }
    }
    return 0;
}

// Ends at the brace of the inner block, which nextBlockKeyword consumes, so readFrom goes on with
// the outer block.
void NwToolbar::readToolWindow(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case NwToolbarKeyword::title: {
            const char* text = reader.readString();
            title_ = text ? text : "";
            break;
        }
        case NwToolbarKeyword::label: {
            const char16_t* text = reader.readWideString();
            label_ = text ? BaseDLL::toUtf8String(text) : std::string();
            break;
        }
        case NwToolbarKeyword::showInToolBox:
            shown_ = reader.readBool();
            break;
        case NwToolbarKeyword::button:
            // Only the number is kept for now, because the class it names may come later in the
            // file; relocate turns it into a link.
            readButtons_.push_back({reader.readHex(), {}, false});
            break;
        case NwToolbarKeyword::buttonPath: {
            const char* text = reader.readString();
            // The path is read even when no button precedes it, so that the cursor still moves
            // past the value.
            if (!readButtons_.empty() && text)
                readButtons_.back().path = text;
            break;
        }
        case NwToolbarKeyword::separator:
            readButtons_.push_back({0, {}, true});
            break;
        }
    }
}

// Entries are appended in the order of the file. With a path at hand the lookup by number is
// quiet, since a miss still has a second chance by path; without one, a miss is reported. An
// object of the wrong kind also falls back to the path. Whatever is found becomes a button only if
// it is a class.
void NwToolbar::relocate() {
    NwObj::relocate();
    for (const ReadButton& read : readButtons_) {
        if (read.separator) {
            buttons_.push_back(nullptr);
            continue;
        }
        Object* found = read.number ? ObjFileReader::lookupSavedObject(
                                          static_cast<int>(read.number), !read.path.empty())
                                    : nullptr;
        NwObj* named = found && found->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(found)
                       : read.path.empty()                      ? nullptr
                                           : PathVar::findObjectByPath(read.path.c_str());
        if (named && named->isClass())
            buttons_.push_back(named->getObjLink());
    }
    // Without this a second call would append the same buttons again.
    readButtons_.clear();
}
