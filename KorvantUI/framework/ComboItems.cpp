#include "KorvantUI/framework/ComboItems.h"

#include <QComboBox>

namespace {

bool holds(const QComboBox& list, long index) {
    return index >= 0 && index < list.count();
}

} // namespace

long ComboItems::add(QComboBox& list, const char16_t* text) {
    list.addItem(QString::fromStdU16String(text ? text : u""));
    return list.count() - 1;
}

long ComboItems::remove(QComboBox& list, long index) {
    if (!holds(list, index))
        return -1;
    list.removeItem(static_cast<int>(index));
    return list.count();
}

long ComboItems::insert(QComboBox& list, long index, const char16_t* text) {
    int at = index < 0 || index > list.count() ? list.count() : static_cast<int>(index);
    list.insertItem(at, QString::fromStdU16String(text ? text : u""));
    return at;
}

long ComboItems::text(const QComboBox& list, long index, std::u16string& buffer,
                      const char16_t*& text) {
    buffer = holds(list, index) ? list.itemText(static_cast<int>(index)).toStdU16String()
                                : std::u16string();
    text = buffer.c_str();
    return 0;
}

long ComboItems::textLength(const QComboBox& list, long index) {
    return holds(list, index) ? list.itemText(static_cast<int>(index)).size() : -1;
}

void ComboItems::select(QComboBox& list, long index) {
    list.setCurrentIndex(holds(list, index) ? static_cast<int>(index) : -1);
}
