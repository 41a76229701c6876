// The numbers of a chart control's properties, as the core's chart objects and the window
// address them. Integer, text and array properties each have their own numbers.
#pragma once

namespace ChartProperty {
// Texts.
inline constexpr int title = 2105;
// Property numbers are shared with the core, so changing a value here silently moves a text to
// another property. They follow no order that could be relied on.
inline constexpr int subtitle = 2110;
inline constexpr int xAxisLabel = 3000;
inline constexpr int yAxisLabel = 3005;
// On a 3D chart the window crosses over two of these: setYAxisLabel writes this number and
// setZAxisLabel writes yAxisLabel.
inline constexpr int zAxisLabel = 4000;
inline constexpr int metricPrefixList = 2986;
inline constexpr int labelFontFace = 2525;
inline constexpr int titleFontFace = 2445;
inline constexpr int subtitleFontFace = 2485;
inline constexpr int tableFontFace = 2565;
inline constexpr int timeYFormat = 3052;
inline constexpr int timeXFormat = 3056;

// Dimensions and data.
inline constexpr int subsetCount = 2115;
inline constexpr int pointCount = 2120;
inline constexpr int subsetLabels = 2125;
inline constexpr int pointLabels = 2130;
// Takes x coordinates, except on a pie, where setYValues puts the slice values here.
inline constexpr int xValues = 2135;
inline constexpr int yValues = 2140;
inline constexpr int zValues = 2900;
inline constexpr int subsetColours = 2190;
inline constexpr int lineStyles = 3271;
inline constexpr int pointTypes = 3270;
inline constexpr int symbolSize = 3269;
inline constexpr int plottingMethod = 3090;
inline constexpr int decimalPlaces = 2425;
inline constexpr int dataChanged = 3040;
// Shares its number with yValues on purpose: a pie's values go to xValues, so this array is free
// to hold 1 for a slice whose value was negative and 0 for the others.
inline constexpr int pieNegativeMarks = 2140;
inline constexpr int colourStep = 4027;

// Appearance.
inline constexpr int gridColour = 2335;
// The window writes this with the same colour as gridColour; the pairs ending in Too have to stay
// in step.
inline constexpr int gridColourToo = 2345;
inline constexpr int textColour = 2340;
inline constexpr int textColourToo = 2350;
inline constexpr int deskColour = 2320;
inline constexpr int graphColour = 2325;
inline constexpr int metricPrefixes = 3057;
// Both log scale switches take 2 for on and 1 for off, not 1 and 0.
inline constexpr int xLogScale = 3610;
inline constexpr int yLogScale = 3045;
// Coded by what is shown: 0 for both grids, 1 for y alone, 2 for x alone, 3 for none.
inline constexpr int gridLines = 3100;
inline constexpr int showLegend = 2666;
inline constexpr int legendPosition = 3082;
inline constexpr int legendBeside = 2975;
inline constexpr int legendOrder = 2624;
inline constexpr int labelFontBold = 2530;
inline constexpr int labelFontItalic = 2535;
inline constexpr int labelFontSize = 2634;
inline constexpr int titleFontBold = 2450;
inline constexpr int titleFontItalic = 2455;
inline constexpr int titleFontSize = 2635;
inline constexpr int subtitleFontBold = 2490;
inline constexpr int subtitleFontItalic = 2495;
inline constexpr int tableFontSize = 2121;
inline constexpr int legendFontSize = 3042;
inline constexpr int graphOrTable = 3355;
// Written together with nullValueToo, as one value for the points that hold no data.
inline constexpr int nullValue = 3268;
inline constexpr int nullValueToo = 3656;
inline constexpr int nullDataGaps = 3066;
inline constexpr int cameraHeight = 4008;
inline constexpr int cameraRotation = 4001;
inline constexpr int surfaceKind = 4013;
inline constexpr int threeDMode = 4005;
inline constexpr int memoryBitmapHandle = 2575;

// Effects.
inline constexpr int effectShadows = 2240;
inline constexpr int effectBorders = 3177;
inline constexpr int effectGradient = 3452;
inline constexpr int effectGradientStyle = 3178;
inline constexpr int effectBevel = 3443;

// Scales.
inline constexpr int xLabelCount = 3404;
inline constexpr int xLabelCountToo = 3405;
inline constexpr int yGridStepOn = 3262;
inline constexpr int yGridStep = 3263;
inline constexpr int yGridStepToo = 3264;
// A count of points, with 0 when no range is asked for; firstVisiblePoint counts from 1.
inline constexpr int visiblePoints = 3325;
inline constexpr int firstVisiblePoint = 3253;
// Both limit modes say which ends are fixed by hand: 0 neither, 1 the minimum, 2 the maximum, 3
// both.
inline constexpr int xLimitMode = 3615;
inline constexpr int xMinimum = 3620;
inline constexpr int xMaximum = 3625;
inline constexpr int xZoomFrom = 3248;
inline constexpr int xZoomTo = 3249;
inline constexpr int xZoomed = 3283;
inline constexpr int xTicksManual = 3644;
inline constexpr int xMinorTick = 3645;
inline constexpr int xMajorTick = 3646;
inline constexpr int yLimitMode = 3050;
inline constexpr int yMinimum = 3055;
inline constexpr int yMaximum = 3060;
// The y limits exist three times, and setScale in the window keeps the three equal.
inline constexpr int yMinimumToo = 3418;
inline constexpr int yMaximumToo = 3406;
inline constexpr int yMinimumAlso = 3284;
inline constexpr int yMaximumAlso = 3285;
inline constexpr int yTimeFormat = 3027;
inline constexpr int xTimeFormat = 3029;
inline constexpr int yNumbersShown = 3208;

// Annotations.
inline constexpr int hLinePositions = 3213;
inline constexpr int hLineTexts = 3214;
inline constexpr int hLineTypes = 3216;
inline constexpr int hLineColours = 3217;
inline constexpr int hLineAxes = 3003;
inline constexpr int vLinePositions = 3218;
inline constexpr int vLineTexts = 3219;
inline constexpr int vLineTypes = 3221;
inline constexpr int vLineColours = 3222;
inline constexpr int xMarkPositions = 3297;
inline constexpr int xMarkTexts = 3298;
inline constexpr int xMarkColours = 3237;
inline constexpr int yMarkPositions = 3299;
inline constexpr int yMarkTexts = 3201;
inline constexpr int yMarkColours = 3238;
inline constexpr int graphMarkX = 3291;
inline constexpr int graphMarkY = 3292;
inline constexpr int graphMarkTexts = 3293;
inline constexpr int graphMarkColours = 3236;
// From the window's drawing calls: 0 to 37 is a point symbol, 38 to 44 starts a line in one of
// seven styles, and 45 continues a line.
inline constexpr int graphMarkKinds = 3246;
} // namespace ChartProperty
