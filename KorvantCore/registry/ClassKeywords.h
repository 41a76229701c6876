// Keywords of the localisation tables, each with an English and a German text: 436 to 536
// name the basic classes, the folders that group them in a new model and those folders'
// toolbars; the lower ones are the words of printed descriptions (kinds, orders, criteria).
// Objects take their default names from the class keywords in their display form; the English
// display form names a class's template file whatever the language.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <string>

class KORVANT_CORE_API ClassKeywords {
public:
    // Keywords that code names.
    enum Keyword : std::uint32_t {
        assemblyName = 436,
        bufferName = 439,
        cornerName = 447,
        converterName = 503,
        sorterName = 497,
        drainName = 451,
        flowCtrlName = 463,
        dismantleName = 453,
        frameName = 458,
        ioBufferName = 467,
        lineName = 469,
        machineName = 474,
        placeName = 481,
        portionerName = 489,
        dePortionerName = 449,
        sourceName = 484,
        storeName = 501,
        trackName = 506,
        twoLaneTrackName = 510,
        crossingName = 516,
        turnplateName = 508,
        turntableName = 509,
        robotName = 486,
        workerName = 512,
        workerPoolName = 513,
        footPathName = 466,
        workplaceName = 514,
        userObjectsFolder = 526,
        modelsFolder = 527,
        // Where a de-portioner takes its fluid's settings from.
        mappingTableSource = 252,
        unitAttributesSource = 253,
        ownSettingsSource = 539,
    };
    static constexpr std::size_t maxNameLength = 47;

    // The text in the current language; empty for a keyword without one.
    static const char* text(std::uint32_t keyword);
    static const char* englishText(std::uint32_t keyword);
    static const char* germanText(std::uint32_t keyword);
    // A name from a keyword text: each run of blanks and control characters becomes one "_",
    // the text ends before the first "(" (a "_" just before it goes too), and the name is cut
    // after 47 characters.
    static std::string displayForm(const char* text);
    // The display form of the keyword's text in the current language.
    static std::string displayName(std::uint32_t keyword) { return displayForm(text(keyword)); }
};
