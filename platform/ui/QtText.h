// The libraries' wide text as Qt's text and back, for the windows of this folder and of the
// user-interface library.
#pragma once

#include <QString>

#include <string>
#include <string_view>

inline QString toQString(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// For the grid, whose cells hold wchar_t text: a character beyond the first plane, two UTF-16
// units, is one wchar_t there.
inline std::wstring toStdWString(std::u16string_view text) {
    return toQString(text).toStdWString();
}

inline std::u16string fromQString(const QString& text) {
    return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                          static_cast<std::size_t>(text.size()));
}
