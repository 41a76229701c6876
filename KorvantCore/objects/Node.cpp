#include "KorvantCore/objects/Node.h"

#include "KorvantCore/events/EventRecord.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/registry/CarrierFactory.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberDescriptor.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>

XQHRuntimeClass Node::myXQHRuntimeClass = {&BaseNode::myXQHRuntimeClass, 0, 0, "Node",
                                           sizeof(Node)};
std::int32_t Node::classNumber = 0;

namespace {

constexpr std::uint8_t simulation = categorySimulation;

// Id, name, language, result, parameters, writable, count, minimum, kind, level, category, help.
constinit const MemberRow nodeRows[] = {
    {4,
     "Imp",
     memberBothLanguages,
     dtBoolean,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     simulation,
     nullptr},
    {5,
     "SetupImp",
     memberEnglish,
     dtBoolean,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     simulation,
     nullptr},
    {5,
     "RüstImp",
     memberGerman,
     dtBoolean,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     simulation,
     nullptr},
    {6,
     "FailImp",
     memberEnglish,
     dtBoolean,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     simulation,
     nullptr},
    {6,
     "StörImp",
     memberGerman,
     dtBoolean,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     simulation,
     nullptr},
    {7,
     "TransportImp",
     memberBothLanguages,
     dtBoolean,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     simulation,
     nullptr},
    {1,
     "Exp",
     memberBothLanguages,
     dtBoolean,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     simulation,
     nullptr},
    {8,
     "assignedWorkplaces",
     memberEnglish,
     dtAny,
     {dtTable},
     0,
     -1,
     0,
     memberValue,
     memberExpert,
     categoryGeneral,
     "[Workplaces:table]"},
    {8,
     "zugeordneteArbeitsplätze",
     memberGerman,
     dtAny,
     {dtTable},
     0,
     -1,
     0,
     memberValue,
     memberExpert,
     categoryGeneral,
     "[Arbeitsplätze:table]"},
    {9,
     "AssignedLockoutZones",
     memberEnglish,
     dtArray,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     categoryGeneral,
     nullptr},
    {9,
     "ZugeordneteSchutzkreise",
     memberGerman,
     dtArray,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     categoryGeneral,
     nullptr},
    // Outdated names.
    {2,
     "ImporterAktiv",
     memberOutdated,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     simulation,
     nullptr},
    {2,
     "ImporterActive",
     memberOutdated,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     simulation,
     nullptr},
    {3,
     "StörImporterAktiv",
     memberOutdated,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     simulation,
     nullptr},
    {3,
     "FailImporterActive",
     memberOutdated,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     simulation,
     nullptr},
    {3,
     "StoerImporterAktiv",
     memberOutdated,
     dtBoolean,
     {},
     1,
     0,
     0,
     memberValue,
     memberExpert,
     simulation,
     nullptr},
    {6,
     "StoerImp",
     memberOutdated,
     dtBoolean,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     simulation,
     "StörImp"},
    {5,
     "RuestImp",
     memberOutdated,
     dtBoolean,
     {},
     0,
     0,
     0,
     memberValue,
     memberExpert,
     simulation,
     "RüstImp"},
    endOfRows(Node::members),
};

enum NodeMember : std::int32_t {
    exporterMember = 1,
    importerSwitchMember = 2,
    failureSwitchMember = 3,
    importerMember = 4,
    setupImporterMember = 5,
    failureImporterMember = 6,
    transportImporterMember = 7,
    workplacesMember = 8,
    lockoutZonesMember = 9,
};

enum NodeKeyword : std::int32_t {
    importerSwitchKeyword = 1,
    failureSwitchKeyword = 2,
    setupSwitchKeyword = 3,
    blockBeginKeyword = 4,
    blockedByFlowCtrlKeyword = 5,
    cantTransferKeyword = 6,
    canTransferKeyword = 7,
    blockedByKeyword = 8,
};

constinit const KeywordRow nodeKeywordRows[] = {
    {importerSwitchKeyword, "resImp_active"},
    {failureSwitchKeyword, "resDisImp_active"},
    {setupSwitchKeyword, "resSetupImp_acitve"},
    {blockBeginKeyword, "blockBegin"},
    {blockedByFlowCtrlKeyword, "blocked_by_FlowCtrl"},
    {cantTransferKeyword, "cantTransfer"},
    {canTransferKeyword, "can_transfer"},
    {blockedByKeyword, "blby"},
    {0, nullptr},
};

// The event types that the carrier handles.
constexpr std::int32_t carrierEventTypes[] = {2, 6};

} // namespace

constinit MemberTable Node::members("Node", nodeRows);
constinit KeywordTable Node::keywords("Node", nodeKeywordRows);

Node::Node(Node* templateObject, int mode) : BaseNode(templateObject, mode) {
    if (!templateObject) {
        ownSwitches_ = mode == modeCopy ? 0 : allSwitches;
        return;
    }
    switches_ = templateObject->switches_;
    if (mode == modeNewClass)
        ownSwitches_ = allSwitches;
    else if (mode == modeCopy || mode == modeDuplicate)
        ownSwitches_ = templateObject->ownSwitches_;
}

Node::~Node() {
    destroyDerivatives();
}

const XQHRuntimeClass* Node::getClass() const {
    return &myXQHRuntimeClass;
}

std::size_t Node::memUsage() const {
    return BaseNode::memUsage() + (carrier_ ? carrier_->memUsage() : 0);
}

void Node::setCarrier(std::unique_ptr<TolvaneObject> carrier) {
    carrier_ = std::move(carrier);
}

bool Node::canHaveLockoutZones() const {
    // Only material carriers take lockout zones; frames and fluid objects, the nodes without
    // carrier that take them, have classes of their own.
    return false;
}

TolvaneObject* Node::getResExporter() {
    return nullptr;
}

NwArc* Node::findSuccessorArcLeadingTo(BaseNode* node) {
    if (!node)
        return nullptr;
    const ArcList& exits = successors();
    for (std::int32_t i = exits.count() - 1; i >= 0; --i)
        if (exits.at(i)->getRealSuccessor(nullptr) == node)
            return exits.at(i);
    return nullptr;
}

void Node::toggleImporterSwitch(ImporterSwitch which) {
    switches_ ^= which;
    for (std::int32_t i = 0; i < derivativeCount(); ++i) {
        NwObj* derived = derivativeAt(i);
        if (!derived)
            break;
        if (!derived->isKindOf(Class()))
            continue;
        auto* node = static_cast<Node*>(derived);
        if (!(node->ownSwitches_ & which))
            node->toggleImporterSwitch(which);
    }
}

// Simulation

void Node::simReset(EventCtl& controller) {
    BaseNode::simReset(controller);
    if (carrier_)
        carrier_->simReset(controller);
}

void Node::resetStatistics(EventCtl& controller) {
    BaseNode::resetStatistics(controller);
    if (carrier_)
        carrier_->resetStatistics(controller);
}

void Node::simInit(EventCtl& controller) {
    if (carrier_)
        carrier_->simInit(controller);
}

void Node::onEvent(EventRecord& record, EventCtl& controller) {
    for (std::int32_t type : carrierEventTypes) {
        if (record.type == type) {
            if (carrier_)
                carrier_->onEvent(record, controller);
            return;
        }
    }
    BaseNode::onEvent(record, controller);
}

// Members

std::unique_ptr<MemberList> Node::memberTable() {
    std::unique_ptr<MemberList> list = members.collectVisibleMembers();
    if (!canHaveLockoutZones())
        list->removeById(members, lockoutZonesMember);
    // The node holds no importer set and no exporter of its own: their rows go.
    for (std::int32_t id :
         {importerMember, importerSwitchMember, workplacesMember, setupImporterMember,
          failureImporterMember, failureSwitchMember, transportImporterMember})
        list->removeById(members, id);
    if (!getResExporter())
        list->removeById(members, exporterMember);
    std::unique_ptr<MemberList> base = BaseNode::memberTable();
    if (carrier_) {
        std::unique_ptr<MemberList> carrierRows = carrier_->memberTable();
        list->mergeSorted(carrierRows);
        list->mergeSorted(base);
    } else {
        list->mergeAndFree(base);
    }
    return list;
}

// The carrier's members come between the node's own and the base class's.

int Node::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] {
        if (int kind = carrier_ ? carrier_->memberKind(name) : int{memberNone}; kind != memberNone)
            return kind;
        return BaseNode::memberKind(name);
    });
}

std::int32_t Node::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] {
        if (std::int32_t id = carrier_ ? carrier_->memberId(name) : 0; id != 0)
            return id;
        return BaseNode::memberId(name);
    });
}

bool Node::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] {
        return (!carrier_ || carrier_->memberKind(name) == memberNone) &&
               BaseNode::canAddUserAttribute(name);
    });
}

bool Node::accessMember(MemberAccess& request) {
    const MemberRow* row = members.find(request.name);
    if (!row) {
        if (carrier_ && carrier_->accessMember(request))
            return true;
        return BaseNode::accessMember(request);
    }
    if (!request.rest && !MemberDescriptor::checkArguments(*row, request))
        return true;
    return accessOwnMember(row->id, request);
}

void Node::setMissingObjectError(MemberAccess& request, std::uint32_t objectName) {
    ResMessage name = ResMessage::loadUtf8(objectName);
    std::string nameText = name.formatUtf8();
    request.result->setError(
        missingObjectMessage,
        ResMessage::loadUtf8With1(missingObjectMessage, MsgArg::fromString(nameText.c_str()))
            .formatUtf8());
}

bool Node::accessOwnMember(std::int32_t id, MemberAccess& request) {
    bool write = request.mode == MemberAccess::assignment;
    switch (id) {
    case exporterMember:
    case importerMember:
    case setupImporterMember:
    case failureImporterMember:
    case transportImporterMember: {
        // A plain node has neither importers nor an exporter: a read answers that they are
        // missing, anything that would reach into them fails.
        if (!write && !request.rest) {
            request.result->setBoolean(false);
            return true;
        }
        static constexpr std::uint32_t names[] = {
            exporterName,         0, 0, importerName, setupImporterName, failureImporterName,
            transportImporterName};
        setMissingObjectError(request, names[id - exporterMember]);
        return true;
    }
    case importerSwitchMember:
    case failureSwitchMember: {
        ImporterSwitch which = id == importerSwitchMember ? importerActive : failureImporterActive;
        // Without the importer a write has no effect.
        if (!write) {
            request.result->setBoolean((switches_ & which) != 0);
            request.ownership = (ownSwitches_ & which) ? 1 : 0;
        }
        return true;
    }
    case workplacesMember:
        setMissingObjectError(request, importerName);
        return true;
    default:
        // The lockout zones are reached through the material carrier.
        return false;
    }
}

// Persistence

bool Node::writeTo(ObjFileWriter& writer) {
    if (!BaseNode::writeTo(writer))
        return false;
    if (carrier_ && !carrier_->writeTo(writer))
        return false;
    return true;
}

int Node::readFrom(ObjFileReader& reader) {
    for (bool first = true;; first = false) {
        const char* keyword = reader.peekKeyword();
        if (!*keyword)
            return 0;
        if (openNestedBlocks_ > 0 && std::strcmp(keyword, "}") == 0) {
            reader.consumeKeyword();
            --openNestedBlocks_;
            continue;
        }
        std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            CarrierFactory::Creator create = carrier_ ? nullptr : CarrierFactory::find(keyword);
            if (!create)
                return first ? BaseNode::readFrom(reader) : 0;
            reader.consumeKeyword();
            setCarrier(std::unique_ptr<TolvaneObject>(create(this)));
            carrier_->readFrom(reader);
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case importerSwitchKeyword:
        case failureSwitchKeyword:
        case setupSwitchKeyword: {
            ImporterSwitch which = id == importerSwitchKeyword  ? importerActive
                                   : id == failureSwitchKeyword ? failureImporterActive
                                                                : setupImporterActive;
            ownSwitches_ |= which;
            if (reader.readBool())
                switches_ |= which;
            else
                switches_ &= static_cast<std::uint8_t>(~which);
            break;
        }
        case blockBeginKeyword:
            reader.readDouble(); // only nodes with a blocking record keep it
            break;
        case blockedByFlowCtrlKeyword:
        case canTransferKeyword:
            reader.readBool(); // older formats
            break;
        case cantTransferKeyword:
            // Opens a nested block whose entries are further keywords of the node.
            ++openNestedBlocks_;
            break;
        case blockedByKeyword:
            reader.readHex64(); // only nodes with a blocking record keep it
            break;
        }
    }
}

void Node::afterLoad(int phase) {
    if (phase == 1)
        switches_ = 0; // each switch needs its importer, and a plain node has none
    if (phase == 0 && !origin())
        ownSwitches_ = allSwitches;
    BaseNode::afterLoad(phase);
}
