/*
 * Stores the values of one channel and gives access to them by numeric key. The overload picked by
 * the value's type and the key together select a field; a pair that does not match answers false
 * and changes nothing. Setters for corners, channel values and the integer quad also raise a
 * changed flag, which readers of the node can query. Cloning copies the whole channel, while sync
 * copies it without what identifies it.
 */
#include "Fenstrel/viewparams/JtWinChannParam.h"

#include <initializer_list>
#include <utility>

namespace {

namespace channelKey {
// The names are local to this file, so callers elsewhere pass the bare numbers; renumbering an
// entry would redirect their keys to other fields. Keys 44 and 45 have no name but are valid: they
// are the two corners between firstCorner and lastCorner.
enum : std::uint32_t {
    name = 41,
    userDefinedId = 42,
    firstCorner = 43,
    lastCorner = 46,
    values = 47,
    fifthValue = 48,
    firstAngle = 49,
    secondAngle = 50,
    thirdAngle = 51,
    twistAngle = 52,
    channelSetting = 53,
    intQuad = 54,
    matrix = 55,
    firstVector = 56,
    pair = 57,
    secondVector = 58,
};
} // namespace channelKey

// The field a key names, or null when the key names none of that type.
template <class Field, class Channel>
Field* fieldOf(Channel& channel, std::uint32_t key,
               std::initializer_list<std::pair<std::uint32_t, Field JtWinChannParam::*>> table) {
    // The member pointers are formed in the calling member functions, which may name private
    // fields; this function only applies them. Getters ask for a const Field, so a const channel
    // yields a pointer that cannot be written through.
    for (const auto& [tableKey, member] : table)
        if (tableKey == key)
            return &(channel.*member);
    return nullptr;
}

} // namespace

const JtType* JtWinChannParam::classType() {
    // Built on the first call and shared from then on, so the address stays the same for the life
    // of the process.
    static const JtType s_jtType("JtWinChannParam");
    return &s_jtType;
}

JtWinChannParam::JtWinChannParam() = default;

// The only node whose toolkit base is copied, not made afresh.
JtWinChannParam::JtWinChannParam(const JtWinChannParam& other)
    : JtBase(other), name_(other.name_), corners_(other.corners_), values_(other.values_),
      intQuad_(other.intQuad_), fifthValue_(other.fifthValue_), firstAngle_(other.firstAngle_),
      secondAngle_(other.secondAngle_), thirdAngle_(other.thirdAngle_),
      twistAngle_(other.twistAngle_), channelSetting_(other.channelSetting_),
      channelIndex_(other.channelIndex_), userDefinedId_(other.userDefinedId_),
      cornersChanged_(other.cornersChanged_), intQuadChanged_(other.intQuadChanged_),
      valuesChanged_(other.valuesChanged_), matrix_(other.matrix_),
      firstVector_(other.firstVector_), pair_(other.pair_), secondVector_(other.secondVector_) {}

JtWinChannParam::~JtWinChannParam() = default;

// Goes through the copy constructor, so the clone also has the identifier, channel index, changed
// flags and second vector. That constructor lists its members by hand: a new field has to be added
// there, or clones start with its default.
JtRef<JtBase> JtWinChannParam::_virtualClone() const {
    return JtRef<JtBase>(new JtWinChannParam(*this));
}

bool JtWinChannParam::setChannelParam(std::uint32_t key, std::uint32_t value) {
    // Storing noIdentifier (0xFFFFFFFF) makes hasUserDefinedId answer false again.
    if (key == channelKey::userDefinedId)
        userDefinedId_ = value;
    else if (key == channelKey::channelSetting)
        channelSetting_ = value;
    else
        return false;
    return true;
}

bool JtWinChannParam::setChannelParam(std::uint32_t key, const JtString& value) {
    if (key != channelKey::name)
        return false;
    name_ = value;
    return true;
}

bool JtWinChannParam::setChannelParam(std::uint32_t key, const Pair& value) {
    // The four corner keys are consecutive, so the distance from the first is the array index: key
    // 45 gives index 2, the corner that starts as (0, 1). The range test keeps the index within 0
    // to 3.
    if (key >= channelKey::firstCorner && key <= channelKey::lastCorner) {
        corners_[key - channelKey::firstCorner] = value;
        // Raised on every accepted write, even when the value is the same as before. The flag
        // records that the corners were set, not that they differ from the defaults.
        cornersChanged_ = true;
    } else if (key == channelKey::pair) {
        pair_ = value;
    } else {
        return false;
    }
    return true;
}

bool JtWinChannParam::setChannelParam(std::uint32_t key, const Quad& value) {
    if (key == channelKey::values) {
        values_ = value;
        // One flag covers these four values and the separate fifth one, so setting either raises
        // it.
        valuesChanged_ = true;
    } else if (key == channelKey::firstVector) {
        firstVector_ = value;
    } else if (key == channelKey::secondVector) {
        secondVector_ = value;
    } else {
        return false;
    }
    return true;
}

bool JtWinChannParam::setChannelParam(std::uint32_t key, const IntQuad& value) {
    if (key != channelKey::intQuad)
        return false;
    intQuad_ = value;
    intQuadChanged_ = true;
    return true;
}

bool JtWinChannParam::setChannelParam(std::uint32_t key, float value) {
    // Handled ahead of the table because it has to raise valuesChanged_. The angles have no flag
    // and share one plain assignment.
    if (key == channelKey::fifthValue) {
        fifthValue_ = value;
        valuesChanged_ = true;
        return true;
    }
    float* angle = fieldOf<float>(*this, key,
                                  {{channelKey::firstAngle, &JtWinChannParam::firstAngle_},
                                   {channelKey::secondAngle, &JtWinChannParam::secondAngle_},
                                   {channelKey::thirdAngle, &JtWinChannParam::thirdAngle_},
                                   {channelKey::twistAngle, &JtWinChannParam::twistAngle_}});
    if (!angle)
        return false;
    *angle = value;
    return true;
}

bool JtWinChannParam::setChannelParam(std::uint32_t key, const Matrix& value) {
    if (key != channelKey::matrix)
        return false;
    matrix_ = value;
    return true;
}

// As in the other getters, `value` is written only on success, so a caller may preset a fallback
// and keep it when the key does not match.
bool JtWinChannParam::getChannelParam(std::uint32_t key, std::uint32_t& value) const {
    const std::uint32_t* field = fieldOf<const std::uint32_t>(
        *this, key,
        {{channelKey::userDefinedId, &JtWinChannParam::userDefinedId_},
         {channelKey::channelSetting, &JtWinChannParam::channelSetting_}});
    if (!field)
        return false;
    value = *field;
    return true;
}

bool JtWinChannParam::getChannelParam(std::uint32_t key, JtString& value) const {
    if (key != channelKey::name)
        return false;
    value = name_;
    return true;
}

bool JtWinChannParam::getChannelParam(std::uint32_t key, Pair& value) const {
    // The same index calculation as in the setter, so a corner is read back under the key that set
    // it.
    if (key >= channelKey::firstCorner && key <= channelKey::lastCorner)
        value = corners_[key - channelKey::firstCorner];
    else if (key == channelKey::pair)
        value = pair_;
    else
        return false;
    return true;
}

bool JtWinChannParam::getChannelParam(std::uint32_t key, Quad& value) const {
    const Quad* field =
        fieldOf<const Quad>(*this, key,
                            {{channelKey::values, &JtWinChannParam::values_},
                             {channelKey::firstVector, &JtWinChannParam::firstVector_},
                             {channelKey::secondVector, &JtWinChannParam::secondVector_}});
    if (!field)
        return false;
    value = *field;
    return true;
}

bool JtWinChannParam::getChannelParam(std::uint32_t key, IntQuad& value) const {
    if (key != channelKey::intQuad)
        return false;
    value = intQuad_;
    return true;
}

bool JtWinChannParam::getChannelParam(std::uint32_t key, float& value) const {
    // The fifth value can sit in the table with the angles here, since reading raises no flag.
    const float* field =
        fieldOf<const float>(*this, key,
                             {{channelKey::fifthValue, &JtWinChannParam::fifthValue_},
                              {channelKey::firstAngle, &JtWinChannParam::firstAngle_},
                              {channelKey::secondAngle, &JtWinChannParam::secondAngle_},
                              {channelKey::thirdAngle, &JtWinChannParam::thirdAngle_},
                              {channelKey::twistAngle, &JtWinChannParam::twistAngle_}});
    if (!field)
        return false;
    value = *field;
    return true;
}

bool JtWinChannParam::getChannelParam(std::uint32_t key, Matrix& value) const {
    if (key != channelKey::matrix)
        return false;
    value = matrix_;
    return true;
}

// Lets two channels share settings while each keeps its own identity in the view. The fields are
// listed by hand, so a new one stays unsynchronised until it is added here.
void JtWinChannParam::sync(const JtWinChannParam& other) {
    name_ = other.name_;
    corners_ = other.corners_;
    values_ = other.values_;
    intQuad_ = other.intQuad_;
    fifthValue_ = other.fifthValue_;
    firstAngle_ = other.firstAngle_;
    secondAngle_ = other.secondAngle_;
    thirdAngle_ = other.thirdAngle_;
    twistAngle_ = other.twistAngle_;
    channelSetting_ = other.channelSetting_;
    // The flags are copied, not combined: if the corners were set here but never in the other
    // channel, cornersChanged_ becomes false, in step with the corners just taken over.
    cornersChanged_ = other.cornersChanged_;
    intQuadChanged_ = other.intQuadChanged_;
    valuesChanged_ = other.valuesChanged_;
    matrix_ = other.matrix_;
    firstVector_ = other.firstVector_;
    pair_ = other.pair_;
}
