/*
 * Finds the button source behind a ribbon widget by run-time cast.
 */
#include "KorvantUI/framework/RibbonButtonSource.h"

#include <QWidget>

RibbonButtonSource::~RibbonButtonSource() = default;

RibbonButtonSource* RibbonButtonSource::of(QWidget* ribbon) {
    return dynamic_cast<RibbonButtonSource*>(ribbon);
}
