/*
 * Gathers the objects whose embedded data was lost in one list shared by the process and tells of
 * them in a single message. The first add to an empty list stores its error and queues the report;
 * run builds the text from the list, then empties it and shows the message.
 */
#include "KorvantCore/startup/ReportLostEmbeddedData.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct LostData {
    std::vector<ObjLink*> objects;
    int error = 0;
};

LostData& lost() {
    static LostData data;
    return data;
}

void clearLost() {
    for (ObjLink* link : lost().objects)
        link->forgetIt();
    lost().objects.clear();
    lost().error = 0;
}

} // namespace

void ReportLostEmbeddedData::add(NwObj& object, int error) {
    LostData& data = lost();
    if (data.objects.empty()) {
        data.error = error;
        AfterModelLoadAction::queue(std::make_unique<ReportLostEmbeddedData>());
    }
    data.objects.push_back(object.getObjLink());
}

std::string ReportLostEmbeddedData::messageText() {
    const LostData& data = lost();
    const std::string reason = data.error ? std::strerror(data.error) : "(unknown)";
    std::string list;
    std::size_t listed = 0;
    for (ObjLink* link : data.objects) {
        OLObject* object = link->getOLObject();
        // A link that no longer yields an object is left out and does not count towards the eight.
        if (!object)
            continue;
        // Tested only when a further object turns up: eight paths end plainly, a ninth adds the
        // dots.
        if (listed == listedObjects) {
            list += ", ...";
            break;
        }
        list += '\n';
        list += static_cast<NwObj*>(object)->getPath().value_or("");
        ++listed;
    }
    return ResMessage::loadUtf8With2(lostDataMessage, MsgArg::fromString(reason.c_str()),
                                     MsgArg::fromString(list.c_str()))
        .formatUtf8();
}

ReportLostEmbeddedData::~ReportLostEmbeddedData() {
    clearLost();
}

void ReportLostEmbeddedData::run() {
    const std::string text = messageText();
    // Must follow messageText, which reads the links and the error cleared here.
    clearLost();
    showMessageText(text.c_str(), lostDataMessage);
}
