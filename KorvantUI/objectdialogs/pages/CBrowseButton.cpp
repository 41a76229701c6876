#include "KorvantUI/objectdialogs/pages/CBrowseButton.h"

#include "KorvantUI/framework/DialogTemplate.h"

void CBrowseButton::OnBrowse() {
    if (auto* receiver = dynamic_cast<Receiver*>(parentWidget()))
        receiver->OnBrowseClicked(0, DialogTemplates::controlId(*this));
}
