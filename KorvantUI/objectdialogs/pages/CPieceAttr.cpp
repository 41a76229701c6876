#include "KorvantUI/objectdialogs/pages/CPieceAttr.h"

#include "KorvantUI/objectdialogs/SharedPages.h"

CPieceAttr::CPieceAttr() {
    setWindowTitle(SharedPages::tabTitle("CPieceAttr"));
}
