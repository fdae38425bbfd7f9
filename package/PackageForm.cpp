#include "package/PackageForm.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include <shellapi.h>

#include "core/LearningFile.h"
#include "package/Failure.h"
#include "package/Files.h"
#include "package/Language.h"
#include "package/Package.h"
#include "package/Plan.h"
#include "package/SignCommandSetting.h"
#include "package/Title.h"
#include "platform/base/FileHandle.h"
#include "platform/controls/Application.h"
#include "platform/drawing/Screen.h"
#include "platform/process/MessageWait.h"
#include "platform/process/SystemLibrary.h"
#include "platform/text/Encoding.h"

namespace package {

namespace {

const TText WindowCaption{L"Orvandale Package: make a package for learners",
                          L"Orvandale パッケージ作成"};

// Where the installer's window goes in the package window, at 96 dots per inch: below the
// title, in the middle.
constexpr int PreviewTop = 76;

// What the make button's thread tells the window: the steps as they begin, and at the end what
// was made or why nothing was.
class TMaking {
public:
    void Step(const TText& text) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            steps_.push_back(text);
        }
        SetEvent(changed_.Get());
    }
    void Finish(const TText& result, bool made) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            result_ = result;
            made_ = made;
        }
        SetEvent(changed_.Get());
    }
    // The steps told since the last call.
    std::vector<TText> TakeSteps() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return std::exchange(steps_, {});
    }
    std::optional<TText> Result() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return result_;
    }
    bool Made() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return made_;
    }
    HANDLE Changed() const { return changed_.Get(); }

private:
    platform::KernelHandle changed_{CreateEventW(nullptr, FALSE, FALSE, nullptr)};
    std::mutex mutex_;
    std::vector<TText> steps_;
    std::optional<TText> result_;
    bool made_ = false;
};

std::wstring Trimmed(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos) {
        return L"";
    }
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

} // namespace

TPackageForm::TPackageForm() : TForm(L"TPACKAGEFORM"), language_(UserLanguage()) {}

void TPackageForm::Loaded() {
    skinManager.InternalSkins = {{"BlueGauze (internal)", L"BLUEGAUZE"}};
    skinManager.SkinName = "BlueGauze (internal)";
    skinManager.SkinInfo = "4.5";
    skinManager.Activate();
    skinProvider.SkinManager = &skinManager;
    skinProvider.SkinSection = "FORM";
    SetSkinProvider(skinProvider);
    SetWindowTextW(Handle(), WindowCaption.In(language_).c_str());

    for (platform::TsButton* button : {&browseButton, &makeButton, &openButton, &closeButton}) {
        button->SkinData = {&skinManager, "BUTTON"};
    }
    // In the order the Tab key goes.
    CreateControl(codeLabel, "codeLabel");
    CreateControl(codeBox, "codeBox");
    CreateControl(titleLabel, "titleLabel");
    CreateControl(titleBox, "titleBox");
    titleProblem.WordWrap = true;
    CreateControl(titleProblem, "titleProblem");
    CreateControl(folderLabel, "folderLabel");
    CreateControl(folderBox, "folderBox");
    CreateControl(browseButton, "browseButton");
    CreateControl(zipBox, "zipBox");
    CreateControl(msiBox, "msiBox");
    CreateControl(versionLabel, "versionLabel");
    CreateControl(versionBox, "versionBox");
    CreateControl(signLabel, "signLabel");
    CreateControl(signBox, "signBox");
    CreateControl(makeButton, "makeButton");
    CreateControl(openButton, "openButton");
    CreateControl(closeButton, "closeButton");
    CreateControl(stepsLabel, "stepsLabel");
    CreateControl(stepsBox, "stepsBox");
    const std::pair<platform::TControl*, TText> captions[]{
        {&codeLabel, {L"Learning file &code:", L"学習ファイルのコード(&C):"}},
        {&titleLabel, {L"&Title:", L"タイトル(&T):"}},
        {&folderLabel, {L"Package &folder:", L"パッケージのフォルダー(&F):"}},
        {&browseButton, {L"&Browse...", L"参照(&B)..."}},
        {&zipBox,
         {L"Also make a &zip named after the folder",
          L"フォルダーと同じ名前の zip も作成する(&Z)"}},
        {&msiBox,
         {L"Also make an &MSI named after the folder",
          L"フォルダーと同じ名前の MSI も作成する(&M)"}},
        {&versionLabel, {L"MSI &version:", L"MSI のバージョン(&V):"}},
        {&signLabel, {L"&Sign command:", L"署名コマンド(&S):"}},
        {&makeButton, {L"Make &package", L"パッケージを作成(&P)"}},
        {&openButton, {L"&Open folder", L"フォルダーを開く(&O)"}},
        {&closeButton, {L"Close", L"閉じる"}},
        {&stepsLabel, {L"Progress (&L):", L"進行状況(&L):"}},
    };
    for (const auto& [control, text] : captions) {
        SetWindowTextW(control->Handle(), text.In(language_).c_str());
    }

    codeBox.OnChange = [this] { TitleChanged(); };
    titleBox.OnChange = [this] { TitleChanged(); };
    browseButton.OnClick = [this] { BrowseClick(); };
    makeButton.OnClick = [this] { MakeClick(); };
    openButton.OnClick = [this] { OpenClick(); };
    closeButton.OnClick = [this] { Close(); };
    OnCreate = [this] { FormCreate(); };
}

void TPackageForm::FormCreate() {
    platform::Application().CreateForm(preview);
    RECT client;
    GetClientRect(Handle(), &client);
    preview->PlaceInside(Handle(), (client.right - preview->Width()) / 2,
                         platform::Scaled(PreviewTop));

    std::vector<std::string> codes(core::LearningFileCodes.begin(), core::LearningFileCodes.end());
    codeBox.SetItems(codes);
    codeBox.SetItemIndex(0);
    titleBox.SetText(L"");
    folderBox.SetText(L"");
    zipBox.SetChecked(true);
    msiBox.SetChecked(true);
    versionBox.SetText(L"1.0.0");
    signBox.SetText(SavedSignCommand());
    stepsBox.SetText(L"");
    EnableWindow(openButton.Handle(), FALSE);
    TitleChanged();
    SetPosition((platform::ScreenWidth() - Width()) / 2, (platform::ScreenHeight() - Height()) / 2);
}

void TPackageForm::TitleChanged() {
    if (!preview) {
        return;
    }
    try {
        const TTitle title = TitleFromCommandLine(titleBox.Text());
        preview->ShowTitle(title.shiftJis);
        titleProblem.SetCaption("");
        titleAccepted_ = true;
    } catch (const TRefusal& refusal) {
        // Its own text, not Shift-JIS: it names a character that Shift-JIS cannot write.
        SetWindowTextW(titleProblem.Handle(), refusal.Text().In(language_).c_str());
        InvalidateRect(titleProblem.Handle(), nullptr, TRUE);
        titleAccepted_ = false;
    }
    EnableWindow(makeButton.Handle(), titleAccepted_ && !making_ ? TRUE : FALSE);
}

void TPackageForm::BrowseClick() {
    if (!folderDialog.Execute(Handle()) || folderDialog.Path.empty()) {
        return;
    }
    folderBox.SetText(platform::WideFromShiftJis(folderDialog.Path));
}

void TPackageForm::Say(const TText& text) {
    stepsBox.AppendLine(text.In(language_));
}

void TPackageForm::MakeClick() {
    TOptions options;
    options.code = platform::WideFromShiftJis(
        core::LearningFileCodes.at(static_cast<size_t>(std::max(codeBox.ItemIndex(), 0))));
    options.title = titleBox.Text();
    options.out = Trimmed(folderBox.Text());
    if (!options.out.empty()) {
        const std::wstring out = FullPath(options.out);
        if (zipBox.Checked()) {
            options.zip = out + L".zip";
        }
        if (msiBox.Checked()) {
            options.msi = out + L".msi";
            options.msiVersion = Trimmed(versionBox.Text());
        }
    }
    options.signCommand = Trimmed(signBox.Text());
    EnableWindow(openButton.Handle(), FALSE);
    stepsBox.SetText(L"");
    std::optional<TPlan> plan;
    try {
        plan = CheckedPlan(options);
    } catch (const TRefusal& refusal) {
        Say(refusal.Text());
        return;
    }
    try {
        SaveSignCommand(options.signCommand);
    } catch (const std::exception&) {
        Say({L"The sign command could not be kept for the next time in \"" +
                 SignCommandSettingPath() + L"\".",
             L"署名コマンドを次回のために \"" + SignCommandSettingPath() +
                 L"\" に保存できませんでした。"});
    }

    making_ = true;
    EnableWindow(makeButton.Handle(), FALSE);
    TMaking making;
    std::thread worker([&making, &plan] {
        try {
            making.Finish(MakePackage(*plan, [&making](const TText& step) { making.Step(step); }),
                          true);
        } catch (const TRefusal& refusal) {
            making.Finish(refusal.Text(), false);
        } catch (const std::exception& failure) {
            const std::wstring what = platform::WideFromShiftJis(failure.what());
            making.Finish(
                {L"Unexpected failure (" + what + L"); no package was made.",
                 L"予期しないエラーが発生しました (" + what + L")。パッケージは作成していません。"},
                false);
        }
    });
    // The window answers meanwhile, and its keyboard moves the focus; its buttons wait for the
    // end (one click at a time).
    const platform::DialogMessageFunction dialogMessage = [](MSG& message) {
        return platform::Application().DialogMessage(message);
    };
    std::optional<TText> result;
    while (!result) {
        platform::WaitHandlingMessages(making.Changed(), 1000, dialogMessage);
        for (const TText& step : making.TakeSteps()) {
            Say(step);
        }
        result = making.Result();
    }
    worker.join();
    making_ = false;
    Say(*result);
    EnableWindow(makeButton.Handle(), titleAccepted_ ? TRUE : FALSE);
    if (making.Made()) {
        madeFolder_ = plan->out;
        EnableWindow(openButton.Handle(), TRUE);
    }
}

void TPackageForm::OpenClick() {
    const platform::SystemLibrary shell32(L"shell32.dll");
    shell32.Find<decltype(&ShellExecuteW)>("ShellExecuteW")(Handle(), L"open", madeFolder_.c_str(),
                                                            nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace package
