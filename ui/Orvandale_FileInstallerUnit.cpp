#include "ui/Orvandale_FileInstallerUnit.h"

#include <string>

#include "core/FailureHints.h"
#include "core/HostPaths.h"
#include "core/Installation.h"
#include "core/InstallerMessages.h"
#include "core/LearningFile.h"
#include "platform/base/ExceptionText.h"
#include "platform/controls/Application.h"
#include "platform/controls/OffWindowThread.h"
#include "platform/controls/SessionEndBlock.h"
#include "platform/dialogs/MessageDialog.h"
#include "platform/drawing/Screen.h"
#include "platform/files/File.h"
#include "platform/process/ExecutableFolder.h"
#include "platform/process/UserLanguage.h"
#include "platform/text/Encoding.h"

namespace ui {

platform::TFormOwner<TOrvandale_FileInstallerForm> Orvandale_FileInstallerForm;

namespace {

using platform::MessageDlg;
using platform::TMsgDlgButton;
using platform::TMsgDlgType;

// The installer's state for the whole run.
std::wstring installerFolder;
core::TLearningFile learningFile;
std::string userDataDirectory;

// Whether the file at path exists, asked off the window's thread: a folder on a server that is
// slow or gone may take long to answer.
bool FileExists(const std::string& path) {
    return platform::RunOffWindowThread(
        [path] { return platform::FileExists(platform::WideFromShiftJis(path)); });
}

} // namespace

TOrvandale_FileInstallerForm::TOrvandale_FileInstallerForm()
    : TForm(L"TORVANDALE_FILEINSTALLERFORM") {}

void TOrvandale_FileInstallerForm::Loaded() {
    sSkinManager1.InternalSkins = {{"BlueGauze (internal)", L"BLUEGAUZE"}};
    sSkinManager1.SkinName = "BlueGauze (internal)";
    sSkinManager1.SkinInfo = "4.5";
    sSkinManager1.Activate();
    sSkinProvider1.SkinManager = &sSkinManager1;
    sSkinProvider1.SkinSection = "FORM";
    SetSkinProvider(sSkinProvider1);

    sLabel1.KeepTogether = std::string(core::InstallPromptEnding());
    CreateControl(sLabel1, "sLabel1");
    for (platform::TsButton* button : {&sButton1, &sButton2}) {
        button->SkinData = {&sSkinManager1, "BUTTON"};
    }
    CreateControl(sButton1, "sButton1");
    CreateControl(sButton2, "sButton2");
    sButton1.OnClick = [this] { sButton1Click(); };
    sButton2.OnClick = [this] { sButton2Click(); };
    OnCreate = [this] { FormCreate(); };
}

void TOrvandale_FileInstallerForm::FormCreate() {
    SetPosition((platform::ScreenWidth() - Width()) / 2, (platform::ScreenHeight() - Height()) / 2);
    installerFolder = platform::ExecutableFolder();
    const auto code = core::IdentifyLearningFile(installerFolder);
    if (!code) {
        MessageDlg(platform::WithHint(core::NoMarkerMessage(), core::NoMarkerHint()),
                   TMsgDlgType::Error, {TMsgDlgButton::OK}, 0);
        platform::Application().Terminate();
        return;
    }
    learningFile.Code = *code;
    learningFile.Title = core::ReadTitle(installerFolder, learningFile.Code);
    sLabel1.SetCaption(core::InstallPrompt(learningFile.Title));
}

void TOrvandale_FileInstallerForm::sButton1Click() {
    std::string userDirectoryFile(core::DefaultUserDirectoryFile);
    if (!FileExists(userDirectoryFile)) {
        if (MessageDlg("学習ファイルをインストールします。次の画面でOrvandale "
                       "がインストールされているフォルダを指定してください",
                       TMsgDlgType::Information, {TMsgDlgButton::Yes, TMsgDlgButton::Cancel},
                       0) == platform::TModalResult::Cancel) {
            return;
        }
        if (!sPathDialog1.Execute(Handle()) || sPathDialog1.Path.empty()) {
            return;
        }
        userDirectoryFile = core::UserDirectoryFileIn(sPathDialog1.Path);
        if (!FileExists(userDirectoryFile)) {
            MessageDlg(core::HostFolderMessage(), TMsgDlgType::Error, {TMsgDlgButton::OK}, 0);
            return;
        }
    }
    // The files are read and written off the window's thread, which shows the boxes; each step
    // there takes copies of what it needs and gives back what it makes.
    userDataDirectory = platform::RunOffWindowThread(
        [userDirectoryFile] { return core::ReadUserDataDirectory(userDirectoryFile); });
    // Written before the user is told it is done: a list that cannot be written is reported
    // as the error it is, never as installed. Windows is kept from shutting down meanwhile.
    {
        const platform::TSessionEndBlock saving(
            *this, core::SavingListReason(platform::UserReadsJapanese()));
        platform::RunOffWindowThread(
            [fileInfoPath = core::FileInfoPath(userDataDirectory), code = learningFile.Code,
             calls = ListCalls] { core::SwitchOnLearningFile(fileInfoPath, code, {}, calls); });
    }
    MessageDlg("学習ファイルのインストールが完了しました", TMsgDlgType::Information,
               {TMsgDlgButton::OK}, 0);
}

void TOrvandale_FileInstallerForm::sButton2Click() {
    Close();
}

} // namespace ui
