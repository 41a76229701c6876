// Which printer of those the system lists a requested name means.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <QString>
#include <QStringList>

class KORVANT_CORE_API PrinterChoice {
public:
    // Longer printer names are compared by their start.
    static constexpr qsizetype comparedLength = 399;

    // The index of the first printer whose name equals the requested one, letter case aside;
    // otherwise of the last whose name contains it; -1 when none does.
    static qsizetype pick(const QStringList& printers, const QString& requested);
};
