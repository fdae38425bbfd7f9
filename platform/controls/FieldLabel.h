#pragma once

#include <windows.h>

#include "platform/controls/Control.h"

namespace platform {

// The name of the control after it in the Tab order, on its parent's background: a screen
// reader reads it as that control's name, and its "&" marks the key that, with Alt, moves the
// focus there ("タイトル(&T):").
class TsFieldLabel : public TControl {
public:
    void Create(const TControlArgs& args);
};

} // namespace platform
