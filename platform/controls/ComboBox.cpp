#include "platform/controls/ComboBox.h"

#include "platform/text/Encoding.h"

namespace platform {

void TsComboBox::Create(const TControlArgs& args) {
    TControlArgs combo = args;
    combo.Style |= CBS_DROPDOWNLIST | WS_VSCROLL;
    CreateChild(L"COMBOBOX", combo);
}

void TsComboBox::Command(WORD code) {
    if (code == CBN_SELCHANGE && OnChange) {
        OnChange();
    }
}

void TsComboBox::SetItems(const std::vector<std::string>& items) {
    SendMessageW(Handle(), CB_RESETCONTENT, 0, 0);
    for (const std::string& item : items) {
        const std::wstring text = WideFromShiftJis(item);
        SendMessageW(Handle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }
}

int TsComboBox::ItemIndex() const {
    return static_cast<int>(SendMessageW(Handle(), CB_GETCURSEL, 0, 0));
}

void TsComboBox::SetItemIndex(int index) {
    SendMessageW(Handle(), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

} // namespace platform
