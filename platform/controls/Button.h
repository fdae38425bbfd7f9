#pragma once

#include <functional>
#include <string>

#include <windows.h>

#include "platform/controls/Control.h"

namespace platform {

class TsSkinManager;

// Which skin, and which of its sections, a control paints itself with.
struct TControlSkinData {
    TsSkinManager* SkinManager = nullptr;
    std::string SkinSection;
};

// A push button painted from its skin section: normal, hot (under the mouse), pressed and
// disabled. It is a standard button underneath: BM_CLICK, Space and the dialog manager work
// as with any push button. The button Enter presses is drawn with a dark outer border, the
// focused one with a dotted frame inside once the keyboard has been used.
class TsButton : public TControl {
public:
    TControlSkinData SkinData{nullptr, "BUTTON"};
    std::function<void()> OnClick;
    // The button Enter presses while the focus is on no other button.
    bool Default = false;

    TsButton() = default;
    ~TsButton() override;

    void Create(const TControlArgs& args);
    void Draw(const DRAWITEMSTRUCT& item) override;
    void Command(WORD code) override;
    // Does what pressing the button does.
    void Click();

private:
    static LRESULT CALLBACK ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void SetHot(bool hot);
    void SetDefaultStyle(WPARAM style, bool redraw);
    bool FocusHidden() const;

    WNDPROC standardProc_ = nullptr;
    bool hot_ = false;
    // Drawn and reported as the button Enter presses now: the dialog manager moves this with
    // the focus (BM_SETSTYLE), which an owner-drawn button keeps out of its style.
    bool defaultNow_ = false;
};

} // namespace platform
