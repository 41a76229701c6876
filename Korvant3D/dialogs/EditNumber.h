// The number a plain field holds: its text's leading number, 0 without one.
#pragma once

#include <QLineEdit>

#include <cstdlib>

inline double numberIn(const QLineEdit& edit) {
    return std::strtod(edit.text().toUtf8().constData(), nullptr);
}
