#pragma once

#include "app/screen/BaseModel.h"
#include "title/support/SupportMenuView.h"

// What the support menu's entries do. Every entry leaves the menu open under what it opens.
class SupportMenuModel : public BaseModel {
public:
    void Init() override {}
    void ClickMenu(SupportMenuView::SupportMenuType type);

    // After the player confirmed: the master data's stamp back to 0 (written to "mst.pbs"), so that the
    // server asks for the tables again, and the bundle state and the bundle cache forgotten.
    static void ClearCache();

private:
    static void ConfirmClearCache();
};
