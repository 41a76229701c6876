// The members of stations and icons that objects in a frame which are no stations (a flow
// control, a generator) leave out of their member lists; the names stay reachable.
#pragma once

inline constinit const char* const nonStationHiddenNames[] = {
    "CloseCtrl",        "SchliessenSt",     "AvailableCtrl",    "VerfügbarSt",
    "NotAvailableCtrl", "NichtVerfügbarSt", "FailCtrl",         "StörenSt",
    "PauseCtrl",        "PausierenSt",      "initStat",         "statistics",
    "statistik",        "getHTMLCode",      "holeHTMLCode",     "setAniPoint",
    "setzeAniPunkt",    "delAniPoint",      "löscheAniPunkt",   "delAniPoints",
    "löscheAniPunkte",  "linkAniPoint",     "verbindeAniPunkt", "unlinkAniPoint",
    "löseAniPunkt",     "deleteMovables",   "vernichteBEs",     nullptr};
