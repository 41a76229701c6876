#include "KorvantCore/frames/FrameClipboard.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/ObjectSetCopy.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/clipboard/ClipboardProvider.h"

namespace {

ObjLink* source = nullptr;
// The text the last copy put onto the clipboard.
std::u16string lastText;

void holdSource(Network* frame) {
    if (source)
        source->forgetIt();
    source = frame ? frame->getObjLink() : nullptr;
}

void emptyFolder(NwObjFolder& folder) {
    // A node takes its connectors along, so the count is read again each time.
    while (folder.childCount() > 0)
        folder.childAt(folder.childCount() - 1)->destroyNow();
}

} // namespace

std::string FrameClipboard::takeSelection(Network& frame, bool cut) {
    std::vector<NwObj*> selection;
    for (std::int32_t i = frame.childCount(); i-- > 0;)
        if (frame.childAt(i)->hasFlag(NwObj::flagSelected))
            selection.push_back(frame.childAt(i));
    NwObjFolder& folder = *Palete::ensureClipboardFolder();
    emptyFolder(folder);
    std::string text;
    for (NwObj* copy : ObjectSetCopy::copy(selection, NwObj::modeDuplicate)) {
        if (!folder.adopt(copy, false)) {
            copy->destroyNow();
            continue;
        }
        if (!text.empty())
            text += '\n';
        text += copy->getPath().value_or(std::string{});
    }
    holdSource(cut ? nullptr : &frame);
    if (cut)
        frame.deleteSelectedChildren(false);
    lastText = BaseDLL::toUnicodeString(text.c_str());
    ClipboardProvider::current().setText(lastText);
    return text;
}

Network* FrameClipboard::sourceFrame() {
    OLObject* object = source ? source->getOLObject() : nullptr;
    return object ? static_cast<Network*>(object) : nullptr;
}

const std::vector<NwObj*>* FrameClipboard::paste(Network& frame) {
    const std::optional<std::u16string> text = ClipboardProvider::current().text();
    if (text && !text->empty() && *text != lastText) {
        ResMessage::loadUtf8(noModelObjectsMessage).showErrorUtf8();
        return nullptr;
    }
    NwObjFolder* folder = Palete::clipboardFolder();
    if (!folder)
        return nullptr;
    std::vector<NwObj*> objects;
    for (std::int32_t i = 0; i < folder->childCount(); ++i)
        objects.push_back(folder->childAt(i));
    return frame.insertObjects(objects, true, sourceFrame() == &frame);
}
