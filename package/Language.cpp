#include "package/Language.h"

#include <windows.h>

namespace package {

TLanguage UserLanguage() {
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE ? TLanguage::Japanese
                                                                      : TLanguage::English;
}

} // namespace package
