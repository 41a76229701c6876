/*
 * Answers numbered keys for one pipe: the value's type picks the overload, a switch picks the key,
 * and the keys that change the number of descriptions are handed to the list. Key 13 can only be
 * read, 14 and 15 only written. Merging and synchronising run through the shared pairing
 * templates, which call back into the paired descriptions, so a failure there is reported once by
 * the description and once more here.
 */
#include "Fenstrel/viewparams/JtWinPipeParam.h"

#include "Fenstrel/viewparams/JtWinParamPairing.h"
#include "Fenstrel/viewparams/JtWinParamReport.h"

namespace {

namespace pipeKey {
enum : std::uint32_t {
    name = 10,
    userDefinedId = 11,
    rcCount = 12,
    channelCount = 13,
    addRCs = 14,
    removeRC = 15,
};
} // namespace pipeKey

constexpr const char* pipeSetFunction = "JtWinPipeParam::setPipeParam";
constexpr JtWinParamTexts rcTexts{pipeSetFunction,
                                  "Allocation failed: pRCParam = new JtWinRCParam()"};
constexpr JtWinPairingTexts pipeMergeTexts{
    "JtWinPipeParam::merge", "Cannot merge JtWinPipeParam without valud user defined ID",
    "Fail to merge JtWinRCParam"};
constexpr JtWinPairingTexts pipeSyncTexts{
    "JtWinPipeParam::sync", "Cannot sync JtWinPipeParam without valud user defined ID",
    "Fail to sync JtWinRCParam"};

} // namespace

const JtType* JtWinPipeParam::classType() {
    static const JtType s_jtType("JtWinPipeParam");
    return &s_jtType;
}

JtWinPipeParam::JtWinPipeParam() = default;

// The base is built afresh while the identifier is carried over, so a copy still pairs with its
// original in a later merge or sync.
JtWinPipeParam::JtWinPipeParam(const JtWinPipeParam& other)
    : JtBase(), name_(other.name_), pipeIndex_(other.pipeIndex_),
      _nPipeUserDefineID(other._nPipeUserDefineID) {
    rcParams_.appendCopiesOf(other.rcParams_);
}

JtWinPipeParam::~JtWinPipeParam() = default;

JtRef<JtBase> JtWinPipeParam::_virtualClone() const {
    // The protected destructor rules out a plain delete by callers, so the copy goes straight into
    // a counted reference.
    return JtRef<JtBase>(new JtWinPipeParam(*this));
}

std::uint32_t JtWinPipeParam::numChannels() const {
    return rcParams_.sum([](const JtWinRCParam& rc) { return rc.numChannels(); });
}

bool JtWinPipeParam::setPipeParam(std::uint32_t key, std::uint32_t value) {
    switch (key) {
    case pipeKey::userDefinedId:
        // 0xFFFFFFFF is stored as -1, which means no identifier; a merge or sync of the view that
        // meets such a pipe is then refused.
        _nPipeUserDefineID = static_cast<std::int32_t>(value);
        return true;
    case pipeKey::rcCount:
        return rcParams_.setCount(value, rcTexts);
    case pipeKey::addRCs:
        // Read as signed, so a negative count passed as unsigned is refused: 0xFFFFFFFF becomes -1
        // here instead of asking for some four billion descriptions.
        if (static_cast<std::int32_t>(value) <= 0) {
            JtWinParamReport::report(pipeSetFunction, "value > 0", JtWinParamReport::failedCheck);
            return false;
        }
        return rcParams_.append(value, rcTexts);
    case pipeKey::removeRC:
        if (!rcParams_.holds(value)) {
            JtWinParamReport::report(pipeSetFunction,
                                     "(index >= 0) && (index < _vpRCParams.length())",
                                     JtWinParamReport::failedCheck);
            return false;
        }
        rcParams_.removeAt(value);
        return true;
    default:
        JtWinParamReport::report(pipeSetFunction, "Invalid key", JtWinParamReport::badArgument);
        return false;
    }
}

bool JtWinPipeParam::setPipeParam(std::uint32_t key, const JtString& value) {
    if (key != pipeKey::name)
        return false;
    name_ = value;
    return true;
}

bool JtWinPipeParam::getPipeParam(std::uint32_t key, std::uint32_t& value) const {
    switch (key) {
    case pipeKey::userDefinedId:
        value = static_cast<std::uint32_t>(_nPipeUserDefineID);
        return true;
    case pipeKey::rcCount:
        value = rcParams_.count();
        return true;
    case pipeKey::channelCount:
        value = numChannels();
        return true;
    default:
        return false;
    }
}

bool JtWinPipeParam::getPipeParam(std::uint32_t key, JtString& value) const {
    if (key != pipeKey::name)
        return false;
    value = name_;
    return true;
}

bool JtWinPipeParam::merge(const JtWinPipeParam& other) {
    return JtWinParamPairing::merge(rcParams_, other.rcParams_, pipeMergeTexts);
}

bool JtWinPipeParam::sync(const JtWinPipeParam& other) {
    // The name is taken last, so a refused sync keeps the old one, though descriptions
    // synchronised before the refusal stay changed.
    if (!JtWinParamPairing::sync(rcParams_, other.rcParams_, pipeSyncTexts))
        return false;
    name_ = other.name_;
    return true;
}
