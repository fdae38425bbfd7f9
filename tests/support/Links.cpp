#include "tests/support/Links.h"

#include <windows.h>

#include "tests/support/Failure.h"
#include "tests/support/Files.h"
#include "tests/support/Poll.h"
#include "tests/support/Utf8.h"

namespace support {

namespace {

using UnixName = char*(__cdecl*)(const wchar_t*);

// Wine's name for a Windows path on the Unix side, or nothing outside Wine.
std::wstring UnixPath(const std::wstring& path) {
    const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (unixName == nullptr) {
        return {};
    }
    char* name = unixName(path.c_str());
    if (name == nullptr) {
        throw Failure("no Unix name for " + Utf8(path));
    }
    const int length = MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, name, -1, wide.data(), length);
    HeapFree(GetProcessHeap(), 0, name);
    wide.resize(wide.size() - 1);
    return wide;
}

// Whether the folder holds no entry named as path, not even a link that leads nowhere.
bool NoEntry(const std::wstring& path) {
    WIN32_FIND_DATAW found{};
    const HANDLE find = FindFirstFileW(path.c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) {
        return true;
    }
    FindClose(find);
    return false;
}

[[noreturn]] void Fail(const std::string& what, const std::wstring& path, DWORD code) {
    throw Failure(what + " " + Utf8(path) + ": error " + std::to_string(code));
}

// Runs a Unix program under Wine and waits for it. Wine does not pass on its exit code
// reliably, so the caller checks what it did.
void RunUnix(std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    const std::wstring program = L"Z:" + commandLine.substr(0, commandLine.find(L' '));
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started)) {
        Fail("cannot start", program, GetLastError());
    }
    const platform::KernelHandle process(started.hProcess);
    const platform::KernelHandle thread(started.hThread);
    WaitForSingleObject(process.Get(), 10000);
}

} // namespace

SymbolicLink::SymbolicLink(const std::wstring& link, const std::wstring& target) : link_(link) {
    const std::wstring unixTarget = UnixPath(target);
    if (unixTarget.empty()) {
        const DWORD folder = (GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_DIRECTORY) != 0
                                 ? SYMBOLIC_LINK_FLAG_DIRECTORY
                                 : 0;
        if (!CreateSymbolicLinkW(link.c_str(), target.c_str(), folder)) {
            Fail("cannot link", link, GetLastError());
        }
        return;
    }
    // The link does not exist yet, so its Unix name is its folder's and its own name.
    unixLink_ = UnixPath(FolderOf(link)) + L"/" + link.substr(link.find_last_of(L'\\') + 1);
    RunUnix(L"/bin/ln -s \"" + unixTarget + L"\" \"" + unixLink_ + L"\"");
    if (!PollUntil([&] { return GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES; },
                   5000, 10)) {
        Fail("ln made no link", link, GetLastError());
    }
}

SymbolicLink::~SymbolicLink() {
    if (unixLink_.empty()) {
        const DWORD attributes = GetFileAttributesW(link_.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            RemoveDirectoryW(link_.c_str());
        } else {
            DeleteFileW(link_.c_str());
        }
        return;
    }
    try {
        RunUnix(L"/bin/rm -f \"" + unixLink_ + L"\"");
        // Wine may report the Unix program ended before it has: wait for the link to go, so
        // that nothing written at its name afterwards goes where it led, or is removed with it.
        PollUntil([&] { return NoEntry(link_); }, 5000, 10);
    } catch (const Failure&) {
        // The test's own folder goes anyway; a link left in it fails no test.
    }
}

void MakeHardLink(const std::wstring& other, const std::wstring& path) {
    if (!CreateHardLinkW(other.c_str(), path.c_str(), nullptr)) {
        Fail("cannot link", other, GetLastError());
    }
}

} // namespace support
