#pragma once

#include <functional>
#include <string>

#include <windows.h>

#include "platform/Control.h"

namespace platform {

class TsSkinManager;

// Which skin, and which of its sections, a control paints itself with.
struct TControlSkinData {
    TsSkinManager* SkinManager = nullptr;
    std::string SkinSection;
};

// A push button painted from its skin section: normal, hot (under the mouse), pressed and
// disabled. It is a standard button underneath: BM_CLICK and the keyboard work as usual.
class TsButton : public TControl {
public:
    TControlSkinData SkinData{nullptr, "BUTTON"};
    std::function<void()> OnClick;
    // Drawn with a stronger border; the dialog it is in decides what Enter does.
    bool Default = false;

    TsButton() = default;
    ~TsButton() override;

    void Create(const TControlArgs& args);
    void Draw(const DRAWITEMSTRUCT& item) override;
    void Command(WORD code) override;

private:
    static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void SetHot(bool hot);

    WNDPROC standardProc_ = nullptr;
    bool hot_ = false;
};

} // namespace platform
