#include "KorvantCore/comm/OpcUaItemGroup.h"

#include "KorvantCore/comm/NwOPC_UA.h"
#include "KorvantCore/comm/OpcUaStackBinding.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using Binding = OpcUaStackBinding;
using Clock = std::chrono::steady_clock;

// Failed write cycles show a box unless one is open or was shown in the last 8 seconds; the
// others go to the output window.
constexpr auto quietAfterBox = std::chrono::seconds(8);
bool writeBoxOpen = false;
Clock::time_point lastWriteBox{};
bool writeBoxShown = false;

void reportWriteFailure(const NwOPC_UA& owner, const char* groupName, OpcUa_StatusCode status) {
    const std::string text = std::string("Error in '") + owner.getName() +
                             "':\nWriting items of the group '" + groupName +
                             "' to the OPC server failed: " + Binding::statusText(status);
    const Clock::time_point now = Clock::now();
    if (writeBoxOpen || (writeBoxShown && now - lastWriteBox < quietAfterBox)) {
        consoleWriteLine(text.c_str(), consoleMessage);
        return;
    }
    writeBoxOpen = true;
    showMessageUtf8(text.c_str(), buttonsOk, iconError);
    writeBoxOpen = false;
    writeBoxShown = true;
    lastWriteBox = Clock::now();
}

} // namespace

void OpcUaItemGroup::unregisterNodes() {
    std::vector<OpcUa_NodeId> nodes;
    nodes.reserve(items.size());
    for (const OpcUaItem& item : items)
        nodes.push_back(item.registeredNode());
    OpcUa_StatusCode status = Binding::calls().OpcUa_ClientApi_UnregisterNodes(
        owner->channel(), &owner->nextRequest(), static_cast<std::int32_t>(nodes.size()),
        nodes.data(), &Binding::responseHeader());
    if (!OpcUa_IsBad(status))
        status = Binding::responseHeader().serviceResult;
    {
        Binding::ValueLock lock;
        for (OpcUaItem& item : items)
            item.forgetRegistration();
    }
    if (OpcUa_IsBad(status))
        Binding::reportText(owner, std::string("Error at OPC item group '") +
                                       (name.getEntry() ? name.getText() : "") +
                                       "': " + Binding::statusText(status));
}

void OpcUaItemGroup::joinWriteTimer() {
    Binding::joinWriteTimer(*this);
}

void OpcUaItemGroup::leaveWriteTimer() {
    Binding::leaveWriteTimer(*this);
}

void OpcUaItemGroup::writeCycle() {
    std::vector<OpcUa_WriteValue> writes;
    std::vector<std::string> texts;
    {
        Binding::ValueLock lock;
        for (OpcUaItem& item : items) {
            if (!item.writePending)
                continue;
            item.writePending = false;
            OpcUa_WriteValue write{item.registeredNode(), OpcUa_Attributes_Value, nullptr, {}};
            write.value.value = item.valueToSend(Binding::baseTicks());
            writes.push_back(write);
            texts.push_back(item.dataType == OpcUaType_String ? item.text : std::string());
        }
    }
    if (writes.empty())
        return;
    // The texts were copied under the lock; the requests point at the copies.
    for (std::size_t i = 0; i < writes.size(); ++i)
        if (writes[i].value.value.builtInType == OpcUaType_String)
            writes[i].value.value.value.string = {texts[i].c_str(),
                                                  static_cast<std::int32_t>(texts[i].size())};
    const Clock::time_point start = Clock::now();
    OpcUa_WriteResponse* response = nullptr;
    OpcUa_StatusCode status = Binding::calls().OpcUa_ClientApi_Write(
        owner->channel(), &owner->nextRequest(), static_cast<std::int32_t>(writes.size()),
        writes.data(), &Binding::responseHeader(), &response);
    if (owner->statisticsActive())
        owner->countWriteSince(start);
    if (!OpcUa_IsBad(status))
        status = Binding::responseHeader().serviceResult;
    if (!OpcUa_IsBad(status))
        status =
            response && response->noOfResults > 0 ? response->results[0] : OpcUa_BadInternalError;
    if (response) {
        void* object = response;
        Binding::calls().OpcUa_EncodeableObject_Delete(OpcUa_WriteResponse_TypeId, &object);
    }
    if (OpcUa_IsBad(status))
        reportWriteFailure(*owner, name.getEntry() ? name.getText() : "", status);
}

void OpcUaItemGroup::refreshByRead() {
    std::vector<OpcUa_ReadValueId> reads;
    std::vector<OpcUaItem*> read;
    for (OpcUaItem& item : items)
        if (!item.writePending && item.registered()) {
            reads.push_back({item.registeredNode(), OpcUa_Attributes_Value, nullptr, nullptr});
            read.push_back(&item);
        }
    if (reads.empty())
        return;
    OpcUa_ReadResponse* response = nullptr;
    const OpcUa_StatusCode status = Binding::calls().OpcUa_ClientApi_Read(
        owner->channel(), &owner->nextRequest(), 150, OpcUa_TimestampsToReturn_Neither,
        static_cast<std::int32_t>(reads.size()), reads.data(), &Binding::responseHeader(),
        &response);
    if (!OpcUa_IsBad(status) && !OpcUa_IsBad(Binding::responseHeader().serviceResult) && response &&
        response->noOfResults == static_cast<std::int32_t>(reads.size())) {
        Binding::ValueLock lock;
        for (std::size_t i = 0; i < read.size(); ++i) {
            const OpcUa_DataValue& value = response->results[i];
            if (!OpcUa_IsBad(value.statusCode) && value.value.builtInType == read[i]->dataType)
                read[i]->storeValue(value.value, Binding::baseTicks());
        }
    }
    if (response) {
        void* object = response;
        Binding::calls().OpcUa_EncodeableObject_Delete(OpcUa_ReadResponse_TypeId, &object);
    }
}
