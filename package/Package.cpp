#include "package/Package.h"

#include <cstdio>
#include <windows.h>

#include "package/Failure.h"
#include "package/Files.h"
#include "package/Interruption.h"
#include "package/PackageMsi.h"
#include "package/Resources.h"
#include "package/SignCommand.h"
#include "package/Signature.h"
#include "package/Zip.h"
#include "platform/files/File.h"
#include "platform/process/ExecutableFolder.h"
#include "platform/process/Resource.h"
#include "platform/process/SystemRandom.h"

namespace package {

namespace {

const std::wstring ProgramName = L"Orvandale_FileInstaller.exe";

// The installer the package holds: the one beside this command.
std::wstring Installer() {
    const std::wstring folder = platform::ExecutableFolder();
    const std::wstring installer = folder + L"\\" + ProgramName;
    if (!platform::FileExists(installer)) {
        throw TRefusal({L"The installer " + ProgramName + L" is not in \"" + folder +
                            L"\", beside Orvandale_Package.exe; no package was made.",
                        L"インストーラー " + ProgramName +
                            L" が Orvandale_Package.exe と同じフォルダー \"" + folder +
                            L"\" にありません。パッケージは作成していません。"});
    }
    return installer;
}

// A new folder beside the package folder, where everything is made; it goes, with whatever is
// still in it, when this ends.
class TStaging {
public:
    explicit TStaging(const std::wstring& beside) {
        wchar_t name[32];
        std::swprintf(name, 32, L".package.%016llx",
                      static_cast<unsigned long long>(platform::SystemRandom()));
        path_ = beside + (beside.back() == L'\\' ? L"" : L"\\") + name;
        MakeFolder(path_);
    }
    ~TStaging() { RemoveAll(path_); }
    TStaging(const TStaging&) = delete;
    TStaging& operator=(const TStaging&) = delete;
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

// What was made, moved to where the user asked: all of it, or none, should a move fail.
class TPlacement {
public:
    explicit TPlacement(const std::wstring& out) : out_(out), outWasThere_(IsPlainFolder(out)) {}
    ~TPlacement() {
        if (done_) {
            return;
        }
        for (const std::wstring& placed : placed_) {
            RemoveAll(placed);
        }
        if (outWasThere_ && !IsPlainFolder(out_)) {
            CreateDirectoryW(out_.c_str(), nullptr);
        }
    }
    TPlacement(const TPlacement&) = delete;
    TPlacement& operator=(const TPlacement&) = delete;

    void Place(const std::wstring& from, const std::wstring& to) {
        if (SamePath(to, out_) && outWasThere_) {
            RemoveDirectoryW(out_.c_str());
        }
        if (!MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH)) {
            const DWORD error = GetLastError();
            throw Failed(L"Could not move \"" + from + L"\" to \"" + to + L"\"",
                         L"\"" + from + L"\" を \"" + to + L"\" に移動できませんでした", error);
        }
        placed_.push_back(to);
    }
    void Done() { done_ = true; }

private:
    std::wstring out_;
    bool outWasThere_;
    std::vector<std::wstring> placed_;
    bool done_ = false;
};

bool ProgramSigned(const std::wstring& path) {
    return HasCertificateTable(ReadFileContent(path));
}

std::wstring MarkerName(const TPlan& plan) {
    return L"DBF_" + plan.code + L".txt";
}

// The zip of the package folder: its files in the order of their names.
std::string PackageZip(const std::wstring& folder, const TPlan& plan) {
    std::vector<TZipEntry> entries;
    for (const std::wstring& name : {MarkerName(plan), ProgramName}) {
        entries.push_back(
            {std::string(name.begin(), name.end()), ReadFileContent(folder + L"\\" + name)});
    }
    return ZipOf(entries);
}

void WriteMsi(const std::wstring& path, const std::wstring& folder, const std::wstring& work,
              const TPlan& plan) {
    MakeFolder(work);
    const std::wstring actionDll = work + L"\\OrvandaleRunInstaller.dll";
    WriteNewFile(actionDll, platform::ResourceData(MAKEINTRESOURCEW(RunInstallerDllResource)));
    MakeMsi(path, {plan.code, plan.title.text, plan.msiVersion, folder + L"\\" + ProgramName,
                   folder + L"\\" + MarkerName(plan), actionDll, work});
}

} // namespace

TText MakePackage(const TPlan& plan) {
    const std::wstring installer = Installer();
    const TStaging staging(ParentFolder(plan.out));
    const std::wstring folder = staging.Path() + L"\\package";
    MakeFolder(folder);
    const std::wstring program = folder + L"\\" + ProgramName;
    CopyNewFile(installer, program);
    const bool signing = !plan.signCommand.empty();
    if (signing) {
        Sign(plan.signCommand, program, ProgramName, ProgramSigned);
        ExpectNotInterrupted();
    }
    WriteNewFile(folder + L"\\" + MarkerName(plan), MarkerContent(plan.title));
    const std::wstring zip = staging.Path() + L"\\package.zip";
    if (!plan.zip.empty()) {
        WriteNewFile(zip, PackageZip(folder, plan));
        ExpectNotInterrupted();
    }
    const std::wstring msi = staging.Path() + L"\\package.msi";
    if (!plan.msi.empty()) {
        WriteMsi(msi, folder, staging.Path() + L"\\msi", plan);
        ExpectNotInterrupted();
        if (signing) {
            Sign(plan.signCommand, msi, plan.msi, HasMsiSignature);
        }
    }
    ExpectNotInterrupted();

    TPlacement placement(plan.out);
    placement.Place(folder, plan.out);
    TText made{L"Package: " + plan.out, L"パッケージを作成しました: " + plan.out};
    if (!plan.zip.empty()) {
        placement.Place(zip, plan.zip);
        made.english += L", zip: " + plan.zip;
        made.japanese += L"、zip: " + plan.zip;
    }
    if (!plan.msi.empty()) {
        placement.Place(msi, plan.msi);
        made.english += L", MSI: " + plan.msi;
        made.japanese += L"、MSI: " + plan.msi;
    }
    placement.Done();
    if (signing) {
        made.english += L", signed";
        made.japanese += L" (署名済み)";
    }
    return made;
}

} // namespace package
