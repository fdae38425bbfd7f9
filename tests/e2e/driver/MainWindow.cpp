/*
 * Finds the installer's window and controls by polling, and turns an early exit or an unexpected
 * box into a failure that says what happened. ExpectMainWindow goes through
 * ExpectMainWindowShowing, which fills a MainWindow once the window is up; WaitUsable later takes
 * those same handles to tell when a box has closed and the window is back. Both waits look at the
 * process and its dialogs on each try, so the reason is reported as soon as it is seen.
 */
#include "tests/e2e/driver/MainWindow.h"

#include <vector>

#include "platform/text/Encoding.h"
#include "tests/e2e/driver/Boxes.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/InstallerProcess.h"
#include "tests/e2e/driver/Keyboard.h"
#include "tests/e2e/driver/Poll.h"
#include "tests/e2e/driver/Texts.h"
#include "tests/e2e/driver/WindowQueries.h"

namespace e2e {

namespace {

HWND FindMainWindow(const InstallerProcess& installer) {
    return support::ShownTopLevelWindow(installer.Id(),
                                        platform::WideFromShiftJis(MainWindowClass));
}

} // namespace

MainWindow ExpectMainWindow(const InstallerProcess& installer, const std::string& title) {
    return ExpectMainWindowShowing(installer, Prompt(title));
}

MainWindow ExpectMainWindowShowing(const InstallerProcess& installer,
                                   const std::string& labelText) {
    MainWindow main;
    main.window = WaitFor("the installer's window", [&] {
        const HWND window = FindMainWindow(installer);
        // A null handle makes WaitFor ask again; these checks end the wait sooner, with the
        // reason, when the installer has ended or a box stands in the window's place.
        if (window == nullptr) {
            Expect(!installer.ExitCode(), "the installer ended instead of showing its window");
            const std::vector<HWND> dialogs = OpenDialogs(installer.Id());
            if (!dialogs.empty()) {
                throw Failure("the box " + Quoted(WindowText(dialogs.front())) +
                              " instead of the installer's window");
            }
        }
        return window;
    });
    ExpectText(WindowText(main.window), platform::WideFromShiftJis(MainCaption), "caption");

    const std::vector<HWND> labels = DescendantsOfClass(main.window, L"Static");
    ExpectNumber(static_cast<long long>(labels.size()), 1, "labels in the window");
    main.label = labels.front();
    ExpectText(WindowText(main.label), platform::WideFromShiftJis(labelText), "label");

    // With exactly two buttons, finding one of each caption below leaves no room for a third.
    ExpectNumber(static_cast<long long>(DescendantsOfClass(main.window, L"Button").size()), 2,
                 "buttons in the window");
    main.ok = FindChild(main.window, L"Button", platform::WideFromShiftJis(OkButton));
    main.quit = FindChild(main.window, L"Button", platform::WideFromShiftJis(QuitButton));
    Expect(main.ok != nullptr, "a button \"" + Utf8(platform::WideFromShiftJis(OkButton)) + "\"");
    Expect(main.quit != nullptr,
           "a button \"" + Utf8(platform::WideFromShiftJis(QuitButton)) + "\"");
    return main;
}

void WaitUsable(const InstallerProcess& installer, const MainWindow& main) {
    // Called once the last box has closed: any box or dialog now is one too many.
    const auto expectNoDialog = [&] {
        const std::vector<HWND> dialogs = OpenDialogs(installer.Id());
        if (!dialogs.empty()) {
            const Box box = ReadBox(dialogs.front());
            throw Failure("the attempt went on: " + Quoted(box.title) + " opened, showing " +
                          Quoted(box.text));
        }
    };
    WaitFor("the window to take clicks again", [&] {
        Expect(!installer.ExitCode(), "the installer ended instead of going on");
        expectNoDialog();
        if (!IsWindowEnabled(main.window)) {
            return false;
        }
        // Between two boxes the window is enabled for a moment; once the installer has
        // handled this message, a second box would be there.
        WaitUntilHandled(main.window);
        // Both are asked again because the answers from before the message may be stale; false
        // sends WaitFor round once more.
        expectNoDialog();
        return IsWindowEnabled(main.window) != 0;
    });
    // Checked last, since a disabled window cannot take the keyboard focus.
    ExpectFocus(main.window, main.ok, "the OK button again once the box has closed");
}

} // namespace e2e
