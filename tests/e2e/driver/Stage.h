#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/FileHandle.h"
#include "tests/e2e/driver/InstallerProcess.h"
#include "tests/support/Links.h"

namespace e2e {

class Session;

// The files of one scenario: an installer folder with a copy of the installer and its
// marker, an Orvandale folder with UserDirectory.txt, a user data directory with the list of
// learning files, and the fixed C:\Program Files\Orvandale\UserDirectory.txt. All of them
// live under C:\orvandale-e2e (the installer's current folder, which holds a marker of its
// own that the installer must not take), made fresh and removed at the end, with the
// installer ended if it still runs. A stage left by a failure first saves a screenshot.
class Stage {
public:
    static const std::wstring Root;
    static const std::wstring DefaultUserDirectoryFile;
    // A title with trail bytes that are backslashes (ソ, 表) and a full-width space.
    static const std::string Title;
    static const std::string Code;

    explicit Stage(const Session& session);
    ~Stage();
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    // The installer folder, under Root.
    std::wstring InstallerFolder() const { return installerFolder_; }
    // Orvandale's installation folder, with UserDirectory.txt after PutHost.
    std::wstring HostFolder() const;
    // The user data directory as UserDirectory.txt names it (Shift-JIS).
    static std::string DataFolder();
    // UserDirectory.txt naming the data directory as Notepad saves it in UTF-8, with its byte
    // order mark or without.
    static std::string Utf8UserDirectory(bool mark);
    // The list of learning files in the data directory (Shift-JIS).
    static std::string ListPath();
    static std::wstring WideListPath();

    // Makes the installer folder (named folderName under Root) with a copy of the installer
    // named exeName in it: of the program at source, when given, in place of the installer.
    void PutInstaller(const std::wstring& folderName = L"installer",
                      const std::wstring& exeName = L"Orvandale_FileInstaller.exe",
                      const std::wstring& source = {});
    // Writes a marker file into the installer folder.
    void PutMarker(const std::wstring& name = L"DBF_TT.txt",
                   const std::string& content = Title + "\r\n1.0\r\n");
    // Makes folder, an Orvandale folder, with UserDirectory.txt naming the data directory.
    void PutHost(const std::wstring& folder);
    // The same in HostFolder().
    void PutHost() { PutHost(HostFolder()); }
    // Writes C:\Program Files\Orvandale\UserDirectory.txt naming dataFolder.
    void PutDefaultUserDirectory(const std::string& dataFolder);
    void PutDefaultUserDirectory() { PutDefaultUserDirectory(DataFolder()); }
    // Writes C:\Program Files\Orvandale\UserDirectory.txt holding bytes, as an editor saved it.
    void PutDefaultUserDirectoryBytes(const std::string& bytes);
    void PutList(const std::string& content);
    std::string List() const;

    // Holds path open as another program would, until Release.
    void Hold(const std::wstring& path, DWORD share, DWORD access = GENERIC_READ);
    void Release() { held_.Close(); }

    // Makes link a symbolic link to target until RemoveLinks or the stage's end, which
    // removes the links alone before the files they point to.
    void PutLink(const std::wstring& link, const std::wstring& target);
    void RemoveLinks() { links_.clear(); }

    // Serves a pipe of this name (\\.\pipe\...) until the stage's end, with room for a few
    // programs at once; nothing is ever read from it or written to it.
    void ServePipe(const std::wstring& name);

    // From now on, starts the installer not elevated, as a learner's double-click does; until
    // then it runs as the driver does, elevated under Wine.
    void StartNotElevated();
    // Starts the copy of the installer, with arguments and output as InstallerProcess takes
    // them.
    InstallerProcess& Start(const std::wstring& arguments = {}, HANDLE output = nullptr);
    // The copy of the installer, after PutInstaller.
    const std::wstring& Exe() const { return exe_; }

private:
    const Session& session_;
    std::wstring installerFolder_;
    std::wstring exe_;
    platform::FileHandle held_;
    std::vector<std::unique_ptr<support::SymbolicLink>> links_;
    std::vector<platform::FileHandle> pipes_;
    platform::KernelHandle token_; // none: the driver's own
    std::optional<InstallerProcess> installer_;
    int uncaught_;
};

} // namespace e2e
