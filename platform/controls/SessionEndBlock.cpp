#include "platform/controls/SessionEndBlock.h"

#include <windows.h>

#include "platform/controls/Form.h"
#include "platform/text/Encoding.h"

namespace platform {

TSessionEndBlock::TSessionEndBlock(TForm& form, const std::string& reason,
                                   const TShutdownReasonCalls& calls)
    : form_(form), calls_(calls),
      reasonGiven_(calls.create(form.Handle(), WideFromShiftJis(reason).c_str()) != FALSE) {
    ++form_.sessionEndBlocks_;
}

TSessionEndBlock::~TSessionEndBlock() {
    --form_.sessionEndBlocks_;
    if (reasonGiven_ && form_.sessionEndBlocks_ == 0) {
        calls_.destroy(form_.Handle());
    }
}

} // namespace platform
