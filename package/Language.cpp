#include "package/Language.h"

#include "platform/process/UserLanguage.h"

namespace package {

TLanguage UserLanguage() {
    return platform::UserReadsJapanese() ? TLanguage::Japanese : TLanguage::English;
}

} // namespace package
