#pragma once

#include "platform/controls/Button.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/dialogs/PathDialog.h"
#include "platform/files/ReplaceFile.h"
#include "platform/skin/SkinManager.h"
#include "platform/skin/SkinProvider.h"

namespace ui {

// The installer's window: the prompt line, OK and quit.
class TOrvandale_FileInstallerForm : public platform::TForm {
public:
    TOrvandale_FileInstallerForm();

    platform::TsSkinManager sSkinManager1;
    platform::TsSkinProvider sSkinProvider1;
    platform::TsLabel sLabel1;
    platform::TsButton sButton1;
    platform::TsButton sButton2;
    platform::TsPathDialog sPathDialog1;

    void FormCreate();
    void sButton1Click();
    void sButton2Click();

    // The calls of the system that the list's save makes; tests give ones that answer as a
    // slow disk or server would.
    platform::TSaveCalls ListCalls;

protected:
    void Loaded() override;
};

extern platform::TFormOwner<TOrvandale_FileInstallerForm> Orvandale_FileInstallerForm;

} // namespace ui
