// The program: the learning-file installer of Orvandale.
#include <windows.h>

#include "platform/Application.h"
#include "platform/DllSearch.h"
#include "ui/Orvandale_FileInstallerUnit.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    // Before anything can load a DLL: never from the folder the program was started in.
    platform::RestrictDllSearchToSystem32();
    platform::TApplication& application = platform::Application();
    application.Initialize();
    try {
        application.CreateForm(ui::Orvandale_FileInstallerForm);
    } catch (const std::exception& error) {
        application.ShowException(error);
        return 1;
    }
    application.Run();
    ui::Orvandale_FileInstallerForm.reset();
    return 0;
}
