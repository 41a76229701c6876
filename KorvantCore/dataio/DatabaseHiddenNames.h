// The members of stations and icons that the database objects leave out of their member lists;
// the names stay reachable.
#pragma once

#define KORVANT_DATABASE_HIDDEN_NAMES                                                              \
    "VerbindenSt", "ConnectCtrl", "StörenSt", "FailCtrl", "PausierenSt", "PauseCtrl",              \
        "AvailableCtrl", "VerfügbarSt", "NotAvailableCtrl", "NichtVerfügbarSt", "initStat",        \
        "statistics", "statistik", "getHTMLCode", "holeHTMLCode", "setAniPoint", "setzeAniPunkt",  \
        "delAniPoint", "löscheAniPunkt", "delAniPoints", "löscheAniPunkte", "linkAniPoint",        \
        "verbindeAniPunkt", "unlinkAniPoint", "löseAniPunkt", "deleteMovables", "vernichteBEs"

inline constinit const char* const databaseHiddenNames[] = {KORVANT_DATABASE_HIDDEN_NAMES, nullptr};
// The embedded database also hides the close control.
inline constinit const char* const sqliteHiddenNames[] = {"SchliessenSt", "CloseCtrl",
                                                          KORVANT_DATABASE_HIDDEN_NAMES, nullptr};

#undef KORVANT_DATABASE_HIDDEN_NAMES
