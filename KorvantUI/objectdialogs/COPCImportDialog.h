// The modal settings of an item list import into an OPC interface: the text put before every
// imported address ("Connection string:") and the method that the imported outputs call
// ("Callback method:"). Both start empty; OK takes them over, Cancel leaves them as they were.
#pragma once

#include "KorvantUI/framework/CBaseDialog.h"

#include <string>

class QLineEdit;

class KORVANT_UI_API COPCImportDialog : public CBaseDialog {
public:
    static constexpr int templateId = 2111;
    static constexpr int connectionId = 2997;
    static constexpr int callbackId = 2999;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    explicit COPCImportDialog(QWidget* parent = nullptr);

    const std::u16string& connection() const { return connection_; }
    const std::u16string& callback() const { return callback_; }
    QLineEdit& edit(int id) const;

private:
    void onOk();

    std::u16string connection_;
    std::u16string callback_;
};
