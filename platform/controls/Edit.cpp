#include "platform/controls/Edit.h"

#include "platform/drawing/WindowText.h"

namespace platform {

void TsEdit::Create(const TControlArgs& args) {
    TControlArgs edit = args;
    edit.Style |= WS_BORDER | ES_AUTOHSCROLL;
    if (Multiline) {
        edit.Style |= ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL;
    }
    if (ReadOnly) {
        edit.Style |= ES_READONLY;
    }
    CreateChild(L"EDIT", edit);
}

void TsEdit::Command(WORD code) {
    if (code == EN_CHANGE && OnChange) {
        OnChange();
    }
}

std::wstring TsEdit::Text() const {
    return WindowText(Handle());
}

void TsEdit::SetText(const std::wstring& text) {
    SetWindowTextW(Handle(), text.c_str());
}

void TsEdit::AppendLine(const std::wstring& line) {
    const std::wstring before = Text();
    SetText(before.empty() ? line : before + L"\r\n" + line);
    const int end = GetWindowTextLengthW(Handle());
    SendMessageW(Handle(), EM_SETSEL, end, end);
    SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
}

} // namespace platform
