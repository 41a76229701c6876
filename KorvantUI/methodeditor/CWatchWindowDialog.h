// The watch window: the watch pages in a window of their own, which lives apart from the
// debugger. Suspended-only it shows just the suspended methods. The core makes and closes it;
// the user's close asks the core to close it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/WatchPageSheet.h"

#include <QDialog>

class KORVANT_UI_API CWatchWindowDialog : public QDialog {
public:
    explicit CWatchWindowDialog(bool suspendedOnly);

    bool suspendedOnly() const { return suspendedOnly_; }
    WatchPageSheet& sheet() const { return *sheet_; }

    void reject() override;
    void accept() override { reject(); }

private:
    bool suspendedOnly_;
    WatchPageSheet* sheet_;
};
