#include "platform/controls/SessionEndBlock.h"

#include <windows.h>

#include "platform/controls/Form.h"
#include "platform/text/Encoding.h"

namespace platform {

TSessionEndBlock::TSessionEndBlock(TForm& form, const std::string& reason)
    : form_(form),
      reasonGiven_(ShutdownBlockReasonCreate(form.Handle(), WideFromShiftJis(reason).c_str()) !=
                   FALSE) {
    ++form_.sessionEndBlocks_;
}

TSessionEndBlock::~TSessionEndBlock() {
    --form_.sessionEndBlocks_;
    if (reasonGiven_ && form_.sessionEndBlocks_ == 0) {
        ShutdownBlockReasonDestroy(form_.Handle());
    }
}

} // namespace platform
