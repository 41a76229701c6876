// Numbers of the core's messages that the distributions answer. Parsing returns the number of a
// corrected parameter and a draw records the number of what went wrong; the caller reports the
// message of that number. Method-language accesses put the message into their result. The
// texts are in the core's string table.
#pragma once

#include "KorvantCore/util/CommonMessages.h"

namespace DistributionMessages {

inline constexpr int none = 0;

inline constexpr int unknownDistribution = 8083;
inline constexpr int streamNumberNotPositive = 8092;
inline constexpr int betaAlpha1NotPositive = 8108;
inline constexpr int betaAlpha2NotPositive = 8109;
inline constexpr int binomialNNotPositive = 8110;
inline constexpr int binomialPOutside = 8111;
inline constexpr int upperBoundNotAboveLower = 8114;
inline constexpr int leftBoundColumnType = 8176;
inline constexpr int rightBoundColumnType = 8177;
inline constexpr int discreteValueColumnType = 8248;
inline constexpr int noEmpiricalTable = 8261;
inline constexpr int empiricalColumnBelowOne = 8262;
inline constexpr int empiricalTooFewColumns = 8263;
inline constexpr int frequencyColumnType = 8264;
inline constexpr int negativeFrequency = 8265;
inline constexpr int erlangSigmaNotPositive = 8274;
inline constexpr int formulaFailed = 8380;
inline constexpr int gammaAlphaNotPositive = 8386;
inline constexpr int gammaBetaNotPositive = 8387;
inline constexpr int geometricPOutside = 8416;
inline constexpr int hypGeomMNotPositive = 8438;
inline constexpr int hypGeomNOutside = 8439;
inline constexpr int hypGeomPOutside = 8440;
inline constexpr int matrixNeedsIndexes = 8477;
inline constexpr int logNormalMuNotPositive = 8560;
inline constexpr int logNormalSigmaNotPositive = 8561;
inline constexpr int samplingLimitReached = 8577;
inline constexpr int onObject = 8600; // "%: %", the object's name and a text
inline constexpr int negativeTime = 8601;
inline constexpr int negExpBetaNotPositive = 8610;
inline constexpr int timeMayBecomeNegative = 8609;
inline constexpr int notPositive = 8631;
inline constexpr int normalSigmaNotPositive = 8632;
inline constexpr int valueOutOfRange = CommonMessages::outOfRange;
inline constexpr int argumentOutOfRange = 8635; // with the argument number 1
inline constexpr int noTable = 8804;
inline constexpr int placeTimeInvalid = 8805; // with the place's x and y
inline constexpr int poissonLambdaOutside = 8806;
inline constexpr int triangularBNotAboveA = 8933;
inline constexpr int triangularCOutside = 8934;
inline constexpr int setUpTimeUndefined = 9143;
inline constexpr int tableNotOfTimes = 9164;
inline constexpr int typeTableTooNarrow = 9165;
inline constexpr int typeTimeColumnNotTime = 9166;
inline constexpr int typeColumnNotString = 9167;
inline constexpr int typeUndefined = 9168;
inline constexpr int uniformStartAboveStop = 9173;
inline constexpr int weibullAlphaNotPositive = 9204;
inline constexpr int weibullBetaNotPositive = 9205;
inline constexpr int setParamFailed = 9221; // "Error"
inline constexpr int tableEmpty = 9591;     // with the object's and the table's name

} // namespace DistributionMessages
