#include "platform/controls/CheckBox.h"

namespace platform {

void TsCheckBox::Create(const TControlArgs& args) {
    TControlArgs box = args;
    box.Style |= BS_AUTOCHECKBOX;
    CreateChild(L"BUTTON", box);
}

void TsCheckBox::Command(WORD code) {
    if (code == BN_CLICKED && OnClick) {
        OnClick();
    }
}

bool TsCheckBox::Checked() const {
    return SendMessageW(Handle(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void TsCheckBox::SetChecked(bool checked) {
    SendMessageW(Handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

} // namespace platform
