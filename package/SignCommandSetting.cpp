#include "package/SignCommandSetting.h"

#include <memory>
#include <windows.h>

#include <dpapi.h>
#include <shlobj.h>

#include "package/Files.h"
#include "platform/base/Error.h"
#include "platform/files/File.h"
#include "platform/files/ReplaceFile.h"
#include "platform/process/SystemLibrary.h"
#include "platform/text/Encoding.h"

namespace package {

namespace {

// What the blob is for, kept inside it: a blob of another program is not taken for this one.
const wchar_t* const Purpose = L"Orvandale_Package sign command";

// crypt32.dll and shell32.dll are loaded from System32 alone, when they are needed, as msi.dll
// is: crypt32.dll is no KnownDLL.
using ProtectFunction = BOOL(WINAPI*)(DATA_BLOB*, LPCWSTR, DATA_BLOB*, PVOID,
                                      CRYPTPROTECT_PROMPTSTRUCT*, DWORD, DATA_BLOB*);
using UnprotectFunction = BOOL(WINAPI*)(DATA_BLOB*, LPWSTR*, DATA_BLOB*, PVOID,
                                        CRYPTPROTECT_PROMPTSTRUCT*, DWORD, DATA_BLOB*);

struct TLocalFree {
    void operator()(void* memory) const { LocalFree(memory); }
};

struct TCoTaskMemFree {
    void operator()(wchar_t* memory) const { CoTaskMemFree(memory); }
};

std::wstring RoamingAppData() {
    wchar_t* found = nullptr;
    const platform::SystemLibrary shell32(L"shell32.dll");
    const HRESULT result = shell32.Find<decltype(&SHGetKnownFolderPath)>("SHGetKnownFolderPath")(
        FOLDERID_RoamingAppData, 0, nullptr, &found);
    const std::unique_ptr<wchar_t, TCoTaskMemFree> owned(found);
    if (FAILED(result) || found == nullptr) {
        throw platform::SystemError("Cannot find the roaming application data folder",
                                    static_cast<unsigned long>(result));
    }
    return found;
}

std::wstring SettingFolder() {
    return RoamingAppData() + L"\\Orvandale";
}

std::string Protected(const std::wstring& command) {
    const std::string utf8 = platform::Utf8FromWide(command);
    DATA_BLOB in{static_cast<DWORD>(utf8.size()),
                 reinterpret_cast<BYTE*>(const_cast<char*>(utf8.data()))};
    DATA_BLOB out{};
    const platform::SystemLibrary crypt32(L"crypt32.dll");
    const auto protect = crypt32.Find<ProtectFunction>("CryptProtectData");
    if (!protect(&in, Purpose, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        throw platform::SystemError("Cannot encrypt the sign command", GetLastError());
    }
    const std::unique_ptr<BYTE, TLocalFree> owned(out.pbData);
    return std::string(reinterpret_cast<const char*>(out.pbData), out.cbData);
}

std::wstring Unprotected(const std::string& blob) {
    DATA_BLOB in{static_cast<DWORD>(blob.size()),
                 reinterpret_cast<BYTE*>(const_cast<char*>(blob.data()))};
    DATA_BLOB out{};
    LPWSTR purpose = nullptr;
    const platform::SystemLibrary crypt32(L"crypt32.dll");
    const auto unprotect = crypt32.Find<UnprotectFunction>("CryptUnprotectData");
    if (!unprotect(&in, &purpose, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        return L"";
    }
    const std::unique_ptr<wchar_t, TLocalFree> ownedPurpose(purpose);
    const std::unique_ptr<BYTE, TLocalFree> owned(out.pbData);
    if (purpose == nullptr || std::wstring(purpose) != Purpose) {
        return L"";
    }
    return platform::WideFromUtf8(
        std::string_view(reinterpret_cast<const char*>(out.pbData), out.cbData));
}

} // namespace

std::wstring SignCommandSettingPath() {
    return SettingFolder() + L"\\SignCommand.dat";
}

std::wstring SavedSignCommand() {
    try {
        return Unprotected(platform::LoadFileContent(SignCommandSettingPath()));
    } catch (const std::exception&) {
        return L"";
    }
}

void SaveSignCommand(const std::wstring& command) {
    const std::wstring folder = SettingFolder();
    if (!IsPlainFolder(folder)) {
        MakeFolder(folder);
    }
    const std::wstring path = SignCommandSettingPath();
    const std::string content = Protected(command);
    if (!Exists(path)) {
        WriteNewFile(path, "");
    }
    platform::ReplaceFileContent(path, content);
}

} // namespace package
