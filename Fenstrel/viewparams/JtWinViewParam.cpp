/*
 * Fronts the whole tree, so that callers can reach a pipe, description or channel by its indexes
 * without holding the node. Calls are passed down to the node found, and an index that finds none
 * answers false. Merging and synchronising first compare versions and then work down level by
 * level through the pairing templates. The type has to be registered with constructType() before
 * the factory can make trees, and destructType() undoes that.
 */
#include "Fenstrel/viewparams/JtWinViewParam.h"

#include "Fenstrel/viewparams/JtWinChannParam.h"
#include "Fenstrel/viewparams/JtWinParamPairing.h"
#include "Fenstrel/viewparams/JtWinParamReport.h"
#include "Fenstrel/viewparams/JtWinPipeParam.h"
#include "Fenstrel/viewparams/JtWinRCParam.h"
#include "platform/jt/JtFactory.h"

namespace {

namespace viewKey {
// Keys 4 and 5 are sums over the tree and can only be read; setting them is reported as an invalid
// key. Keys 6 and 7 can only be set, and 2 goes through the text overloads.
enum : std::uint32_t {
    version = 1,
    name = 2,
    pipeCount = 3,
    rcCount = 4,
    channelCount = 5,
    addPipes = 6,
    removePipe = 7,
};
} // namespace viewKey

// The pipe, description and channel keys the default tree is built with.
constexpr std::uint32_t addRCsKey = 14;
// Both numbers repeat keys that the pipe and description sources keep in unnamed namespaces, so
// they have to change together with those.
constexpr std::uint32_t addChannelsKey = 23;

constexpr const char* viewSetFunction = "JtWinViewParam::setViewParam";
constexpr JtWinParamTexts pipeTexts{viewSetFunction,
                                    "Allocation failed: pPipeParam = new JtWinPipeParam()"};
constexpr JtWinPairingTexts viewMergeTexts{
    "JtWinViewParam::merge", "Cannot merge JtWinViewParam without valud user defined ID",
    "Fail to merge JtWinPipParam"};
constexpr JtWinPairingTexts viewSyncTexts{
    "JtWinViewParam::sync", "Cannot sync JtWinViewParam without valud user defined ID",
    "Fail to sync JtWinPipParam"};

// Built on first use, so classType() has a stable address to return even before constructType()
// has filled the record in.
JtType& typeRecord() {
    static JtType s_jtType("JtWinViewParam");
    return s_jtType;
}

constexpr JtTypeId typeId = JtTypeId::fromGuid(0xDF168C43u, 0x8BEA, 0x4220,
                                               {0x9F, 0x84, 0xD5, 0xA0, 0x52, 0x16, 0xFA, 0xE2});

// Wraps the bare pointer of createInstance() in the counted reference that the type record's
// creation function returns.
JtRef<JtBase> createHeld() {
    return JtRef<JtBase>(JtWinViewParam::createInstance());
}

} // namespace

const JtType* JtWinViewParam::classType() {
    return &typeRecord();
}

void JtWinViewParam::constructType() {
    // The record is defined before it is added, so that the factory is not given one that still
    // lacks its identifier and creation function.
    typeRecord().define(typeId, JtBase::classType(), sizeof(JtWinViewParam), createHeld);
    JtFactory::addType(&typeRecord());
}

void JtWinViewParam::destructType() {
    // The reverse of the registration: the factory lets go of the record before its definition is
    // taken away.
    JtFactory::removeType(&typeRecord());
    typeRecord().undefine();
}

// The result is a bare pointer, so the caller has to put it under a counted reference, as
// createHeld() does.
JtBase* JtWinViewParam::createInstance() {
    return new JtWinViewParam;
}

JtWinViewParam::JtWinViewParam() = default;

// Copies the pipes with everything below them, but the render contexts are still shared, because a
// copied description refers to the same context as its original.
JtWinViewParam::JtWinViewParam(const JtWinViewParam& other)
    : JtBase(), version_(other.version_), name_(other.name_) {
    _vpPipeParams.appendCopiesOf(other._vpPipeParams);
}

// The toolkit base holds nothing that an assignment could take over.
JtWinViewParam& JtWinViewParam::operator=(const JtWinViewParam& other) {
    version_ = other.version_;
    name_ = other.name_;
    // Goes through share() and not through the copying used by the constructor above; code that
    // needs pipes of its own should clone the tree instead.
    _vpPipeParams.share(other._vpPipeParams);
    return *this;
}

JtWinViewParam::~JtWinViewParam() = default;

JtRef<JtBase> JtWinViewParam::_virtualClone() const {
    return JtRef<JtBase>(new JtWinViewParam(*this));
}

JtRef<JtWinViewParam> JtWinViewParam::_clone() const {
    return jtClone(*this);
}

bool JtWinViewParam::clone(JtWinViewParam*& copy) const {
    // Hands out a bare pointer that the caller must take charge of. What the argument pointed to
    // before is not looked at.
    copy = new JtWinViewParam(*this);
    return true;
}

bool JtWinViewParam::merge(const JtWinViewParam* other) {
    // Has to come first, since the version check below reads through the pointer.
    if (!other) {
        JtWinParamReport::report(viewMergeTexts.function, "pWinViewParam != 0",
                                 JtWinParamReport::badArgument);
        return false;
    }
    // Checked before the pipes are touched, so trees of different versions leave this one
    // unchanged.
    if (version_ != other->version_) {
        JtWinParamReport::report(viewMergeTexts.function,
                                 "Cannot merge different version of JtWinViewParam objects",
                                 JtWinParamReport::failedCheck);
        return false;
    }
    // With pipes 1 and 2 here and 2 and 3 in the other tree, pipe 2 is merged description by
    // description and a copy of 3 is added. A refusal part way does not undo the pipes handled
    // before it. This tree's name stays in either case.
    return JtWinParamPairing::merge(_vpPipeParams, other->_vpPipeParams, viewMergeTexts);
}

bool JtWinViewParam::sync(const JtWinViewParam* other) {
    if (!other) {
        JtWinParamReport::report(viewSyncTexts.function, "pWinViewParam != 0",
                                 JtWinParamReport::badArgument);
        return false;
    }
    if (version_ != other->version_) {
        JtWinParamReport::report(viewSyncTexts.function,
                                 "Cannot sync different version of JtWinViewParam objects",
                                 JtWinParamReport::failedCheck);
        return false;
    }
    if (!JtWinParamPairing::sync(_vpPipeParams, other->_vpPipeParams, viewSyncTexts))
        return false;
    // Reached once the pipes have gone through, so a refused sync leaves the old name, even if
    // some pipes have already been synchronised.
    name_ = other->name_;
    return true;
}

bool JtWinViewParam::setViewParam(std::uint32_t key, std::uint32_t value) {
    switch (key) {
    case viewKey::version:
        // Accepted without a check; the number matters when two trees are merged or synchronised,
        // which requires equal versions.
        version_ = value;
        return true;
    case viewKey::pipeCount:
        return _vpPipeParams.setCount(value, pipeTexts);
    case viewKey::addPipes:
        // Tested as a signed number: 5 passes, while 0 and 0xFFFFFFFB, which reads as -5, are
        // refused.
        if (static_cast<std::int32_t>(value) <= 0) {
            JtWinParamReport::report(viewSetFunction, "value > 0", JtWinParamReport::failedCheck);
            return false;
        }
        return _vpPipeParams.append(value, pipeTexts);
    case viewKey::removePipe:
        if (!_vpPipeParams.holds(value)) {
            JtWinParamReport::report(viewSetFunction,
                                     "(index >=0) && (index < _vpPipeParams.length())",
                                     JtWinParamReport::failedCheck);
            return false;
        }
        _vpPipeParams.removeAt(value);
        return true;
    default:
        JtWinParamReport::report(viewSetFunction, "Invalid key", JtWinParamReport::badArgument);
        return false;
    }
}

bool JtWinViewParam::setViewParam(std::uint32_t key, const JtString& value) {
    // Unlike the unsigned setter, this answers false for a wrong key without reporting it.
    if (key != viewKey::name)
        return false;
    name_ = value;
    return true;
}

bool JtWinViewParam::getViewParam(std::uint32_t key, std::uint32_t& value) const {
    switch (key) {
    case viewKey::version:
        value = version_;
        return true;
    case viewKey::pipeCount:
        value = _vpPipeParams.count();
        return true;
    case viewKey::rcCount:
        // Worked out afresh at each call. A pipe with one description of two channels and a pipe
        // with two descriptions of one channel each give 3 for key 4 and 4 for key 5.
        value = _vpPipeParams.sum([](const JtWinPipeParam& pipe) { return pipe.numRCParams(); });
        return true;
    case viewKey::channelCount:
        value = _vpPipeParams.sum([](const JtWinPipeParam& pipe) { return pipe.numChannels(); });
        return true;
    default:
        return false;
    }
}

bool JtWinViewParam::getViewParam(std::uint32_t key, JtString& value) const {
    if (key != viewKey::name)
        return false;
    value = name_;
    return true;
}

// An index past the end gives null at either step, so callers test just the final pointer. The
// node returned can be changed although this method is const, which the setters below rely on.
JtWinRCParam* JtWinViewParam::rcParamAt(std::uint32_t pipe, std::uint32_t rc) const {
    const JtWinPipeParam* pipeParam = _vpPipeParams.at(pipe);
    return pipeParam ? pipeParam->rcParam(rc) : nullptr;
}

JtWinChannParam* JtWinViewParam::channParamAt(std::uint32_t pipe, std::uint32_t rc,
                                              std::uint32_t channel) const {
    const JtWinRCParam* rcParam = rcParamAt(pipe, rc);
    return rcParam ? rcParam->channParam(channel) : nullptr;
}

// A pipe index that finds nothing answers false without a report, whereas a wrong key is reported
// by the pipe itself.
bool JtWinViewParam::setPipeParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t value) {
    JtWinPipeParam* pipeParam = _vpPipeParams.at(pipe);
    return pipeParam && pipeParam->setPipeParam(key, value);
}

bool JtWinViewParam::setPipeParam(std::uint32_t key, std::uint32_t pipe, const JtString& value) {
    JtWinPipeParam* pipeParam = _vpPipeParams.at(pipe);
    return pipeParam && pipeParam->setPipeParam(key, value);
}

// On false, whether for a missing pipe or a wrong key, `value` keeps what the caller had in it.
bool JtWinViewParam::getPipeParam(std::uint32_t key, std::uint32_t pipe,
                                  std::uint32_t& value) const {
    const JtWinPipeParam* pipeParam = _vpPipeParams.at(pipe);
    return pipeParam && pipeParam->getPipeParam(key, value);
}

bool JtWinViewParam::getPipeParam(std::uint32_t key, std::uint32_t pipe, JtString& value) const {
    const JtWinPipeParam* pipeParam = _vpPipeParams.at(pipe);
    return pipeParam && pipeParam->getPipeParam(key, value);
}

// Defines one forwarding overload for the given parameter type, used exactly as written, so
// references and const belong in the argument. A type containing a comma would split into two
// macro arguments; pass an alias such as Size for it.
#define FENSTREL_FORWARD_RC_SET(ValueType)                                                         \
    bool JtWinViewParam::setRCParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,       \
                                    ValueType value) {                                             \
        JtWinRCParam* rcParam = rcParamAt(pipe, rc);                                               \
        return rcParam && rcParam->setRCParam(key, value);                                         \
    }
// Adds the reference itself, so the plain type is passed: JtRenderContext* becomes a reference to
// a pointer that the description fills in.
#define FENSTREL_FORWARD_RC_GET(ValueType)                                                         \
    bool JtWinViewParam::getRCParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,       \
                                    ValueType& value) const {                                      \
        const JtWinRCParam* rcParam = rcParamAt(pipe, rc);                                         \
        return rcParam && rcParam->getRCParam(key, value);                                         \
    }
// Here three indexes have to find a node; if one of them does not, the channel's setter is not
// called.
#define FENSTREL_FORWARD_CHANNEL_SET(ValueType)                                                    \
    bool JtWinViewParam::setChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,  \
                                         std::uint32_t channel, ValueType value) {                 \
        JtWinChannParam* channParam = channParamAt(pipe, rc, channel);                             \
        return channParam && channParam->setChannelParam(key, value);                              \
    }
#define FENSTREL_FORWARD_CHANNEL_GET(ValueType)                                                    \
    bool JtWinViewParam::getChannelParam(std::uint32_t key, std::uint32_t pipe, std::uint32_t rc,  \
                                         std::uint32_t channel, ValueType& value) const {          \
        const JtWinChannParam* channParam = channParamAt(pipe, rc, channel);                       \
        return channParam && channParam->getChannelParam(key, value);                              \
    }

// A value's type chooses the overload and with it the keys that can match. Write 1u for an
// unsigned value: a plain 1 converts equally well to bool and to uint32_t, and the call would be
// ambiguous.
FENSTREL_FORWARD_RC_SET(bool)
FENSTREL_FORWARD_RC_SET(std::uint32_t)
FENSTREL_FORWARD_RC_SET(const Size&)
FENSTREL_FORWARD_RC_SET(const JtString&)
FENSTREL_FORWARD_RC_SET(JtRenderContext*)
FENSTREL_FORWARD_RC_GET(bool)
FENSTREL_FORWARD_RC_GET(std::uint32_t)
FENSTREL_FORWARD_RC_GET(Size)
FENSTREL_FORWARD_RC_GET(JtString)
FENSTREL_FORWARD_RC_GET(JtRenderContext*)

FENSTREL_FORWARD_CHANNEL_SET(std::uint32_t)
FENSTREL_FORWARD_CHANNEL_SET(const JtString&)
FENSTREL_FORWARD_CHANNEL_SET(const Pair&)
FENSTREL_FORWARD_CHANNEL_SET(const Quad&)
FENSTREL_FORWARD_CHANNEL_SET(const IntQuad&)
FENSTREL_FORWARD_CHANNEL_SET(float)
FENSTREL_FORWARD_CHANNEL_SET(const Matrix&)
FENSTREL_FORWARD_CHANNEL_GET(std::uint32_t)
FENSTREL_FORWARD_CHANNEL_GET(JtString)
FENSTREL_FORWARD_CHANNEL_GET(Pair)
FENSTREL_FORWARD_CHANNEL_GET(Quad)
FENSTREL_FORWARD_CHANNEL_GET(IntQuad)
FENSTREL_FORWARD_CHANNEL_GET(float)
FENSTREL_FORWARD_CHANNEL_GET(Matrix)

#undef FENSTREL_FORWARD_RC_SET
#undef FENSTREL_FORWARD_RC_GET
#undef FENSTREL_FORWARD_CHANNEL_SET
#undef FENSTREL_FORWARD_CHANNEL_GET

bool JtWinViewParam::setDefaultParam() {
    // Meant for an empty tree, where it leaves one pipe with one description and one channel: the
    // indexes 0 below name the nodes just added only if there were none before. The new pipe and
    // description have no identifiers yet, so both need one before the tree can be merged or
    // synchronised.
    if (!setViewParam(viewKey::addPipes, 1u))
        return false;
    JtWinPipeParam* firstPipe = _vpPipeParams.at(0);
    if (!firstPipe)
        return true;
    if (!firstPipe->setPipeParam(addRCsKey, 1u))
        return false;
    // The description still has neither buffer configuration nor buffer types, both starting at 0,
    // so these must be set before a context can be made for it.
    if (JtWinRCParam* firstRC = firstPipe->rcParam(0))
        return firstRC->setRCParam(addChannelsKey, 1u);
    return true;
}
