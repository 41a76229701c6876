/*
 * Gives the page interface's virtual destructor its one out-of-line definition.
 */
#include "KorvantCore/elements/LineDialogPage.h"

LineDialogPage::~LineDialogPage() = default;
