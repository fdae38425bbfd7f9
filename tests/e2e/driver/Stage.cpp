#include "tests/e2e/driver/Stage.h"

#include <exception>

#include "platform/text/Encoding.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/Session.h"
#include "tests/support/Failure.h"
#include "tests/support/NotElevated.h"
#include "tests/support/Utf8.h"

namespace e2e {

const std::wstring Stage::Root = L"C:\\orvandale-e2e";
const std::wstring Stage::DefaultUserDirectoryFile =
    L"C:\\Program Files\\Orvandale\\UserDirectory.txt";
const std::string Stage::Title = "ソフト表示　学習ファイル";
const std::string Stage::Code = "TT";

Stage::Stage(const Session& session) : session_(session), uncaught_(std::uncaught_exceptions()) {
    RemoveTree(Root);
    RemoveTree(DefaultUserDirectoryFile);
    MakeFolders(Root);
    WriteBytes(Root + L"\\DBF_TT.txt", "the current folder's marker\r\n");
    MakeFolders(platform::WideFromShiftJis(DataFolder()) + L"\\FileInfo");
}

Stage::~Stage() {
    if (std::uncaught_exceptions() > uncaught_) {
        try {
            session_.ShotOfFailure();
        } catch (...) {
            // The failure itself is reported; a missing screenshot of it is not another one.
        }
    }
    installer_.reset();
    held_.Close();
    pipes_.clear();
    try {
        RemoveLinks();
        RemoveTree(Root);
        RemoveTree(DefaultUserDirectoryFile);
    } catch (...) {
        // The next scenario's stage starts by removing them again, and fails there.
    }
}

std::wstring Stage::HostFolder() const {
    return Root + platform::WideFromShiftJis("\\Orvandale ソフト");
}

std::string Stage::DataFolder() {
    return platform::ShiftJisFromWide(Root) + "\\ユーザー表";
}

std::string Stage::Utf8UserDirectory(bool mark) {
    const std::wstring line = platform::WideFromShiftJis(DataFolder()) + L"\r\n";
    return mark ? support::Utf8File(line) : support::Utf8(line);
}

std::string Stage::ListPath() {
    return DataFolder() + "\\FileInfo\\FileInfo_PC.txt";
}

std::wstring Stage::WideListPath() {
    return platform::WideFromShiftJis(ListPath());
}

void Stage::PutInstaller(const std::wstring& folderName, const std::wstring& exeName,
                         const std::wstring& source) {
    installerFolder_ = Root + L"\\" + folderName;
    exe_ = installerFolder_ + L"\\" + exeName;
    MakeFolders(installerFolder_);
    CopyInto(source.empty() ? session_.Settings().installer : source, exe_);
}

void Stage::PutMarker(const std::wstring& name, const std::string& content) {
    WriteBytes(installerFolder_ + L"\\" + name, content);
}

void Stage::PutHost(const std::wstring& folder) {
    MakeFolders(folder);
    WriteBytes(folder + L"\\UserDirectory.txt", DataFolder() + "\r\n");
}

void Stage::PutDefaultUserDirectory(const std::string& dataFolder) {
    PutDefaultUserDirectoryBytes(dataFolder + "\r\n");
}

void Stage::PutDefaultUserDirectoryBytes(const std::string& bytes) {
    MakeFolders(FolderOf(DefaultUserDirectoryFile));
    WriteBytes(DefaultUserDirectoryFile, bytes);
}

void Stage::PutList(const std::string& content) {
    WriteBytes(WideListPath(), content);
}

std::string Stage::List() const {
    return ReadBytes(WideListPath());
}

void Stage::Hold(const std::wstring& path, DWORD share, DWORD access) {
    held_ = HoldOpen(path, share, access);
}

void Stage::PutLink(const std::wstring& link, const std::wstring& target) {
    links_.push_back(std::make_unique<support::SymbolicLink>(link, target));
}

void Stage::ServePipe(const std::wstring& name) {
    for (int instance = 0; instance < 4; ++instance) {
        platform::FileHandle pipe(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE,
                                                   PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0,
                                                   nullptr));
        if (!pipe) {
            throw support::Failure("cannot serve the pipe " + support::Utf8(name) + ": error " +
                                   std::to_string(GetLastError()));
        }
        pipes_.push_back(std::move(pipe));
    }
}

void Stage::StartNotElevated() {
    token_ = support::NotElevatedToken();
}

InstallerProcess& Stage::Start(const std::wstring& arguments, HANDLE output) {
    return installer_.emplace(exe_, Root, arguments, output, 0, token_.Get());
}

} // namespace e2e
