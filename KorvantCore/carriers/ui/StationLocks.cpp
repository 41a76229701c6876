#include "KorvantCore/carriers/ui/StationLocks.h"

#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantUI/framework/CVtxd_KV_MatFlowDlg.h"
#include "KorvantUI/framework/CheckChCtrl.h"

namespace {

struct Lock {
    CheckChCtrl* (CVtxd_KV_MatFlowDlg::*box)() const;
    MatCarrier::FlagSetting setting;
};

constexpr Lock locks[] = {
    {&CVtxd_KV_MatFlowDlg::entranceLocked, MatCarrier::FlagSetting::entranceLocked},
    {&CVtxd_KV_MatFlowDlg::exitLocked, MatCarrier::FlagSetting::exitLocked},
};

} // namespace

void StationLocks::fill(const MatCarrier& carrier, CVtxd_KV_MatFlowDlg& dialog) {
    for (const Lock& lock : locks)
        if (CheckChCtrl* box = (dialog.*lock.box)())
            box->WriteChBox(carrier.flagSetting(lock.setting),
                            carrier.ownsFlagSetting(lock.setting));
}

void StationLocks::apply(MatCarrier& carrier, CVtxd_KV_MatFlowDlg& dialog) {
    for (const Lock& lock : locks)
        if (CheckChCtrl* box = (dialog.*lock.box)()) {
            bool locked = false;
            bool own = false;
            box->ReadChBox(locked, own);
            carrier.setFlagSetting(lock.setting, locked, own);
        }
}
