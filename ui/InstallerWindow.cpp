#include "ui/InstallerWindow.h"

#include <exception>
#include <string>

#include "core/FailureHints.h"
#include "platform/controls/Application.h"
#include "ui/Orvandale_FileInstallerUnit.h"

namespace ui {

int RunInstallerWindow(const platform::TSaveCalls& listCalls) {
    platform::TApplication& application = platform::Application();
    application.Initialize();
    application.ExceptionHint = [](const std::exception& error) {
        return std::string(core::FailureHintFor(error));
    };
    try {
        application.CreateForm(Orvandale_FileInstallerForm);
    } catch (const std::exception& error) {
        application.ShowException(error);
        return 1;
    }
    Orvandale_FileInstallerForm->ListCalls = listCalls;
    application.Run();
    Orvandale_FileInstallerForm.reset();
    return 0;
}

} // namespace ui
