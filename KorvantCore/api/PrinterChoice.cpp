#include "KorvantCore/api/PrinterChoice.h"

qsizetype PrinterChoice::pick(const QStringList& printers, const QString& requested) {
    const QString wanted = requested.toLower();
    qsizetype containing = -1;
    for (qsizetype index = 0; index < printers.size(); ++index) {
        const QString name = printers[index].left(comparedLength).toLower();
        if (name == wanted)
            return index;
        if (name.contains(wanted))
            containing = index;
    }
    return containing;
}
