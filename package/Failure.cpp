#include "package/Failure.h"

namespace package {

TRefusal Failed(const std::wstring& english, const std::wstring& japanese, unsigned long code) {
    const std::wstring number = std::to_wstring(code);
    return TRefusal(
        {english + (code != 0 ? L" (error " + number + L")" : L"") + L"; no package was made.",
         japanese + (code != 0 ? L" (エラー " + number + L")" : L"") +
             L"。パッケージは作成していません。"});
}

} // namespace package
