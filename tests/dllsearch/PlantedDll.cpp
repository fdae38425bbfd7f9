// A DLL planted beside the installer under the name of a system DLL. Once loaded, it leaves
// "planted-dll-loaded.txt" beside itself, holding its own path, and ends the process with exit
// code 86, so that neither the file nor the exit code can be missed.

#include <string>

#include <windows.h>

#include "platform/base/FileHandle.h"

namespace {

constexpr UINT PlantedExitCode = 86;

std::wstring OwnPath(HINSTANCE self) {
    std::wstring path(32768, L'\0');
    path.resize(GetModuleFileNameW(self, path.data(), static_cast<DWORD>(path.size())));
    return path;
}

void LeaveTrace(const std::wstring& ownPath) {
    const std::wstring trace =
        ownPath.substr(0, ownPath.find_last_of(L'\\') + 1) + L"planted-dll-loaded.txt";
    const platform::FileHandle file =
        platform::OpenFileHandle(trace, GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (!file) {
        return;
    }
    DWORD written = 0;
    WriteFile(file.Get(), ownPath.data(), static_cast<DWORD>(ownPath.size() * sizeof(wchar_t)),
              &written, nullptr);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        LeaveTrace(OwnPath(self));
        TerminateProcess(GetCurrentProcess(), PlantedExitCode);
        return FALSE;
    }
    return TRUE;
}
