/*
 * Compares the size and booking point of an object's graphic with those of its core unit and, when
 * they differ, asks the user or sets the unit directly. The two asking methods go through
 * sizeToOffer, which yields a value when there is something to ask, then through ask, which builds
 * the text and shows the box. What is set goes through apply, whose result can be handed to
 * showRefusal. The yes, no and cancel variant sets nothing itself and leaves that to its caller.
 */
#include "Korvant3D/model/MUSizeOffer.h"

#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MUGraphicMeasure.h"
#include "Korvant3D/shell/PlaceholderMessage.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/util/MessageBox.h"

#include <array>
#include <cstdio>

namespace {

// The centre of the unit's box relative to its booking point, as the size question compares it.
std::array<double, 3> centreOffset(const TokenMeasurements& m) {
    // A booking point at 0.5, 0.5, 0 gives the offset 0, 0, 0. With length 2 and bookPntLRel 0.25
    // the first value is (0.25 - 0.5) * 2 = -0.5. Taking absolute offsets rather than the relative
    // values lets the comparison use one length tolerance.
    return {(m.bookPntLRel - 0.5) * m.length, (0.5 - m.bookPntWRel) * m.width,
            -m.height * m.bookPntHRel};
}

double squaredDistance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    return sum;
}

// The graphic's measurements when they differ from the unit's; nothing to offer otherwise.
std::optional<TokenMeasurements> sizeToOffer(GraphObject& object, NwObj* coreMU) {
    TokenMeasurements graphic;
    const TokenMeasurements* unit = VantrixAPI::getMUMeasurements(coreMU);
    // The order matters: agree dereferences the unit and needs a filled graphic, so the null test
    // and the measuring come before it.
    if (!unit || !MUGraphicMeasure::measureGraphicAsMU(object, graphic) ||
        MUSizeOffer::agree(graphic, *unit))
        return std::nullopt;
    return graphic;
}

int ask(std::uint32_t question, const TokenMeasurements& size, int buttons) {
    const std::string text = PlaceholderMessage::fill(EngineStrings::utf8(question),
                                                      {MUSizeOffer::sizeText(size).c_str()});
    return VantrixAPI::windowsFacade().DisplayNwMessage(
        BaseDLL::toUnicodeString(text.c_str()).c_str(), buttons, iconQuestion);
}

// The result reads the other way round from a success flag: no value means the core took the size,
// while a value, even an empty text, means it refused.
std::optional<std::string> apply(NwObj* coreMU, const TokenMeasurements& m) {
    std::string error;
    if (VantrixAPI::windowsFacade().setMUMeasurementsAndBookingPoint(
            coreMU, m.length, m.width, m.height, m.bookPntLRel, m.bookPntWRel, m.bookPntHRel,
            error))
        return std::nullopt;
    return error;
}

} // namespace

bool MUSizeOffer::agree(const TokenMeasurements& a, const TokenMeasurements& b) {
    // Compared with squared distances, so it stands for a distance of 1e-6. Lengths that differ by
    // 2e-6 give 4e-12 and do not agree.
    constexpr double tolerance = 1e-12;
    return squaredDistance({a.length, a.width, a.height}, {b.length, b.width, b.height}) <
               tolerance &&
           squaredDistance(centreOffset(a), centreOffset(b)) < tolerance;
}

std::string MUSizeOffer::sizeText(const TokenMeasurements& measures) {
    // A factor that is zero or negative counts as 1, which keeps the division below defined. With
    // a factor of 0.001, a length of 1.5 is written as 1500.
    const double metresPerUnit = PhysLength::calcPropFactor > 0 ? PhysLength::calcPropFactor : 1;
    const std::string unit =
        BaseDLL::toUtf8String(VantrixAPI::windowsFacade().GetLengthUnitString());
    std::string text;
    for (const double size : {measures.length, measures.width, measures.height}) {
        char number[32];
        std::snprintf(number, sizeof number, "%.15g", size / metresPerUnit);
        if (!text.empty())
            text += " x ";
        text.append(number).append(" ").append(unit);
    }
    return text;
}

bool MUSizeOffer::offerGraphicSizeAsMUSize(GraphObject& object, NwObj* coreMU, bool& answerYes) {
    answerYes = false;
    const std::optional<TokenMeasurements> size = sizeToOffer(object, coreMU);
    // Having nothing to ask lets the caller go on, just as a no does.
    if (!size)
        return true;
    const int answer = ask(loadedGraphicQuestion, *size, buttonsYesNoCancel);
    answerYes = answer == MessageAnswer::answerYes;
    return answer != answerCancel;
}

void MUSizeOffer::offerNewGraphicSizeAsMUSize(GraphObject& object) {
    const std::optional<TokenMeasurements> size = sizeToOffer(object, object.coreObject());
    if (!size || ask(newGraphicQuestion, *size, buttonsYesNo) != answerYes)
        return;
    showRefusal(apply(object.coreObject(), *size));
}

std::optional<std::string> MUSizeOffer::adoptGraphicSizeAsMUSize(GraphObject& object) {
    TokenMeasurements size;
    // A graphic that cannot be measured is reported as a refusal without a text, so showRefusal
    // stays silent about it.
    if (!MUGraphicMeasure::measureGraphicAsMU(object, size))
        return std::string();
    return apply(object.coreObject(), size);
}

void MUSizeOffer::showRefusal(const std::optional<std::string>& error) {
    if (error && !error->empty())
        VantrixAPI::windowsFacade().DisplayNwMessage(
            BaseDLL::toUnicodeString(error->c_str()).c_str(), buttonsOk, iconError);
}
