// The libraries' wide text as Qt's text, for the windows of this folder.
#pragma once

#include <QString>

#include <string_view>

inline QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}
