#include "platform/controls/FieldLabel.h"

namespace platform {

void TsFieldLabel::Create(const TControlArgs& args) {
    TControlArgs label = args;
    label.Style |= SS_LEFT;
    CreateChild(L"STATIC", label);
}

} // namespace platform
