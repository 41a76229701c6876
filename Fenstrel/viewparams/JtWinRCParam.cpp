/*
 * Keeps one description's settings, channels and render context consistent while they are changed
 * through numbered keys. Two members carry the context's state: the counted reference and the
 * created mark. Changing the buffer settings clears the mark but keeps the reference, while
 * changing the option or the off-screen size gives up both. Merging touches the channels alone;
 * synchronising also takes over the context, its mark and a group of settings.
 */
#include "Fenstrel/viewparams/JtWinRCParam.h"

#include "Fenstrel/viewparams/JtWinParamPairing.h"
#include "Fenstrel/viewparams/JtWinParamReport.h"

namespace {

namespace rcKey {
// The overload has to match the key: 20 takes text, 29 a context pointer, 32 a bool and 33 a size,
// and an unsigned value passed with one of these is reported as an invalid key. Keys 23, 24, 30
// and 31 can be written but not read.
enum : std::uint32_t {
    name = 20,
    userDefinedId = 21,
    channelCount = 22,
    addChannels = 23,
    removeChannel = 24,
    orBufferConfig = 25,
    orBufferType = 26,
    pipeNumber = 27,
    channelSetting = 28,
    renderContext = 29,
    clearBufferConfig = 30,
    clearBufferType = 31,
    option = 32,
    offscreenSize = 33,
    creationMode = 34,
};
} // namespace rcKey

// The channel's own key for the setting that the description passes on.
constexpr std::uint32_t channelSettingKey = 53;

constexpr const char* rcSetFunction = "JtWinRCParam::setRCParam";
constexpr JtWinParamTexts channelTexts{rcSetFunction,
                                       "Allocation failed: pChannParam = new JtWinChannParam()"};
constexpr JtWinPairingTexts rcMergeTexts{
    "JtWinRCParam::merge", "Cannot merge JtWinRCParam without valud user defined ID", nullptr};
constexpr JtWinPairingTexts rcSyncTexts{
    "JtWinRCParam::sync", "Cannot sync JtWinRCParam without valud user defined ID", nullptr};

} // namespace

const JtType* JtWinRCParam::classType() {
    static const JtType s_jtType("JtWinRCParam");
    return &s_jtType;
}

JtWinRCParam::JtWinRCParam() = default;

// The copy shares the held context and copies the channels deeply.
JtWinRCParam::JtWinRCParam(const JtWinRCParam& other)
    : JtBase(), context_(other.context_), created_(other.created_), name_(other.name_),
      bufferConfig_(other.bufferConfig_), bufferType_(other.bufferType_),
      channelSetting_(other.channelSetting_), contextIndex_(other.contextIndex_),
      userDefinedId_(other.userDefinedId_), pipeNumber_(other.pipeNumber_), option_(other.option_),
      offscreenSize_(other.offscreenSize_), creationMode_(other.creationMode_) {
    channels_.appendCopiesOf(other.channels_);
}

JtWinRCParam::~JtWinRCParam() = default;

JtRef<JtBase> JtWinRCParam::_virtualClone() const {
    return JtRef<JtBase>(new JtWinRCParam(*this));
}

// Clears the mark together with the reference, so that isCreated() does not stay true for a
// description holding nothing. The context itself lives on while another holder, such as a copy of
// this description, still has a reference.
void JtWinRCParam::dropContext() {
    context_ = nullptr;
    created_ = false;
}

bool JtWinRCParam::setRCParam(std::uint32_t key, std::uint32_t value) {
    switch (key) {
    case rcKey::userDefinedId:
        userDefinedId_ = value;
        return true;
    case rcKey::channelCount:
        return channels_.setCount(value, channelTexts);
    case rcKey::addChannels:
        // Signed comparison: 0x80000000 and above count as negative and are refused along with 0.
        if (static_cast<std::int32_t>(value) <= 0) {
            JtWinParamReport::report(rcSetFunction, "value > 0", JtWinParamReport::failedCheck);
            return false;
        }
        return channels_.append(value, channelTexts);
    case rcKey::removeChannel:
        // An index outside the channels changes nothing here, unlike the other levels.
        if (channels_.holds(value))
            channels_.removeAt(value);
        return true;
    case rcKey::orBufferConfig:
        // Bits accumulate: with 0x1 held, passing 0x4 leaves 0x5. Replacing a configuration
        // therefore takes key 30 first and then this one. The created mark is cleared even when
        // the bits were already set, but the held context is not released.
        bufferConfig_ |= value;
        created_ = false;
        return true;
    case rcKey::orBufferType:
        bufferType_ |= value;
        created_ = false;
        return true;
    case rcKey::pipeNumber:
        // JtWinViewChannels::read() overwrites this with the position of the pipe in the tree, so
        // a number set by hand lasts only until then.
        pipeNumber_ = value;
        return true;
    case rcKey::channelSetting:
        channelSetting_ = value;
        // Passed on to the channels present now. A channel added later is not given the stored
        // value here, so set the channels up first or set this key again.
        for (const JtRef<JtWinChannParam>& channel : channels_.slots())
            if (channel)
                channel->setChannelParam(channelSettingKey, value);
        return true;
    case rcKey::clearBufferConfig:
        bufferConfig_ = 0;
        created_ = false;
        return true;
    case rcKey::clearBufferType:
        bufferType_ = 0;
        created_ = false;
        return true;
    case rcKey::creationMode:
        creationMode_ = value;
        return true;
    default:
        JtWinParamReport::report(rcSetFunction, "Invalid key", JtWinParamReport::badArgument);
        return false;
    }
}

bool JtWinRCParam::setRCParam(std::uint32_t key, bool value) {
    if (key != rcKey::option)
        return false;
    // Compared first, so that repeating the present value keeps the context. A new description
    // starts with false, and setting false on it changes nothing.
    if (value != option_) {
        dropContext();
        option_ = value;
    }
    return true;
}

bool JtWinRCParam::setRCParam(std::uint32_t key, const Size& value) {
    if (key != rcKey::offscreenSize)
        return false;
    // A change in either dimension counts: going from 640 by 480 to 640 by 481 gives up the
    // context, while 640 by 480 again keeps it.
    if (value != offscreenSize_) {
        dropContext();
        offscreenSize_ = value;
    }
    return true;
}

bool JtWinRCParam::setRCParam(std::uint32_t key, const JtString& value) {
    if (key != rcKey::name)
        return false;
    name_ = value;
    return true;
}

bool JtWinRCParam::setRCParam(std::uint32_t key, JtRenderContext* value) {
    if (key != rcKey::renderContext)
        return false;
    // Takes a counted reference, so the context stays alive after the caller lets go of its own.
    // Passing null gives up the held one and clears the mark with it.
    context_ = JtRef<JtRenderContext>(value);
    created_ = value != nullptr;
    return true;
}

bool JtWinRCParam::getRCParam(std::uint32_t key, std::uint32_t& value) const {
    switch (key) {
    case rcKey::userDefinedId:
        value = userDefinedId_;
        return true;
    case rcKey::channelCount:
        value = channels_.count();
        return true;
    case rcKey::orBufferConfig:
        value = bufferConfig_;
        return true;
    case rcKey::orBufferType:
        value = bufferType_;
        return true;
    case rcKey::pipeNumber:
        value = pipeNumber_;
        return true;
    case rcKey::channelSetting:
        value = channelSetting_;
        return true;
    case rcKey::creationMode:
        value = creationMode_;
        return true;
    default:
        return false;
    }
}

bool JtWinRCParam::getRCParam(std::uint32_t key, bool& value) const {
    if (key != rcKey::option)
        return false;
    value = option_;
    return true;
}

bool JtWinRCParam::getRCParam(std::uint32_t key, Size& value) const {
    if (key != rcKey::offscreenSize)
        return false;
    value = offscreenSize_;
    return true;
}

bool JtWinRCParam::getRCParam(std::uint32_t key, JtString& value) const {
    if (key != rcKey::name)
        return false;
    value = name_;
    return true;
}

bool JtWinRCParam::getRCParam(std::uint32_t key, JtRenderContext*& value) const {
    if (key != rcKey::renderContext)
        return false;
    // A bare pointer that stays good only while somebody holds a reference; a later change of the
    // option or the size may release the last one.
    value = context_.get();
    return true;
}

// Name, context and settings stay as they are, even where the other description differs.
bool JtWinRCParam::merge(const JtWinRCParam& other) {
    return JtWinParamPairing::merge(channels_, other.channels_, rcMergeTexts);
}

bool JtWinRCParam::sync(const JtWinRCParam& other) {
    // The channels go first because this is the step that can be refused; until it has succeeded,
    // neither the context nor the settings are touched.
    if (!JtWinParamPairing::sync(channels_, other.channels_, rcSyncTexts))
        return false;
    if (context_.get() != other.context_.get())
        context_ = other.context_;
    // Has to follow the context, or the mark would describe the one held before. Afterwards both
    // descriptions share a single context. The identifier is not copied, since descriptions paired
    // by the pipe already agree on it.
    created_ = other.created_;
    name_ = other.name_;
    bufferConfig_ = other.bufferConfig_;
    bufferType_ = other.bufferType_;
    channelSetting_ = other.channelSetting_;
    pipeNumber_ = other.pipeNumber_;
    return true;
}
