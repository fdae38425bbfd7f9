#pragma once

#include <string>

#include "package/PreviewForm.h"
#include "package/Text.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/FieldLabel.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/dialogs/PathDialog.h"
#include "platform/skin/SkinManager.h"
#include "platform/skin/SkinProvider.h"

namespace package {

// The package command's window, for a publisher who never opens a command prompt: the learning
// file's code and title, the installer's own window showing the title as a learner will see it,
// the package folder with its zip and MSI, the sign command, and the make button, which makes
// the package as the command does, on a second thread, a line for each step.
class TPackageForm : public platform::TForm {
public:
    TPackageForm();

    platform::TsSkinManager skinManager;
    platform::TsSkinProvider skinProvider;
    platform::TsFieldLabel codeLabel;
    platform::TsComboBox codeBox;
    platform::TsFieldLabel titleLabel;
    platform::TsEdit titleBox;
    platform::TsLabel titleProblem;
    platform::TsFieldLabel folderLabel;
    platform::TsEdit folderBox;
    platform::TsButton browseButton;
    platform::TsCheckBox zipBox;
    platform::TsCheckBox msiBox;
    platform::TsFieldLabel versionLabel;
    platform::TsEdit versionBox;
    platform::TsFieldLabel signLabel;
    platform::TsEdit signBox;
    platform::TsButton makeButton;
    platform::TsButton openButton;
    platform::TsButton closeButton;
    platform::TsFieldLabel stepsLabel;
    platform::TsEdit stepsBox;
    platform::TsPathDialog folderDialog;
    platform::TFormOwner<TPreviewForm> preview;

protected:
    void Loaded() override;

private:
    void FormCreate();
    void TitleChanged();
    void BrowseClick();
    void MakeClick();
    void OpenClick();
    void Say(const TText& text);

    TLanguage language_;
    bool titleAccepted_ = false;
    // While the make button's thread runs: the button stays off, whatever is typed meanwhile.
    bool making_ = false;
    std::wstring madeFolder_;
};

} // namespace package
