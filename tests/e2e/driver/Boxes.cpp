#include "tests/e2e/driver/Boxes.h"

#include "tests/support/Click.h"

#include <algorithm>

#include "platform/text/Encoding.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/InstallerProcess.h"
#include "tests/e2e/driver/Poll.h"
#include "tests/e2e/driver/WindowQueries.h"

namespace e2e {

namespace {

bool IsIconStatic(HWND window) {
    return (GetWindowLongPtrW(window, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
}

std::vector<std::wstring> Sorted(std::vector<std::wstring> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::wstring Joined(const std::vector<std::wstring>& texts) {
    std::wstring joined;
    for (const std::wstring& text : texts) {
        joined += (joined.empty() ? L"\"" : L", \"") + text + L"\"";
    }
    return joined;
}

} // namespace

std::vector<HWND> OpenDialogs(DWORD processId) {
    return support::ShownTopLevelWindows(processId, L"#32770");
}

bool IsFolderDialog(HWND dialog) {
    return !DescendantsOfClass(dialog, L"SysTreeView32").empty();
}

Box ReadBox(HWND window) {
    Box box;
    box.window = window;
    box.title = WindowText(window);
    for (HWND child : Descendants(window)) {
        const std::wstring windowClass = ClassName(child);
        if (windowClass == L"Button") {
            box.buttons.push_back(WindowText(child));
        } else if (windowClass == L"Static" && IsIconStatic(child)) {
            box.icon = child;
        } else if (windowClass == L"Static") {
            Expect(box.text.empty(), "one message in the box \"" + Utf8(box.title) + "\"");
            box.text = WindowText(child);
        }
    }
    return box;
}

Box ExpectBoxOpens(const InstallerProcess& installer, const ExpectedBox& expected, HWND owner) {
    const std::string what = "the box \"" + expected.title + "\"";
    const HWND dialog = WaitFor(what, [&] {
        const std::vector<HWND> dialogs = OpenDialogs(installer.Id());
        Expect(installer.ExitCode() == std::nullopt || !dialogs.empty(),
               "the installer ended instead of showing " + what);
        return dialogs.empty() ? nullptr : dialogs.front();
    });
    Expect(!IsFolderDialog(dialog), "the folder dialog opened instead of " + what);
    const Box box = ReadBox(dialog);
    ExpectText(box.title, platform::WideFromShiftJis(expected.title), "box title");
    ExpectText(box.text, platform::WideFromShiftJis(expected.text),
               "text of the box \"" + Utf8(box.title) + "\"");
    std::vector<std::wstring> buttons;
    for (const std::string& button : expected.buttons) {
        buttons.push_back(platform::WideFromShiftJis(button));
    }
    ExpectText(Joined(Sorted(box.buttons)), Joined(Sorted(buttons)),
               "buttons of the box \"" + Utf8(box.title) + "\"");
    Expect(box.icon != nullptr, "an icon in the box \"" + Utf8(box.title) + "\"");
    ExpectCentred(dialog, "the box \"" + Utf8(box.title) + "\"", 1);
    if (owner != nullptr) {
        Expect(!IsWindowEnabled(owner),
               "the window disabled while the box \"" + Utf8(box.title) + "\" is open");
    }
    return box;
}

void ExpectBoxDrawn(const ScreenImage& image, const Box& box) {
    // The skin's colour for its boxes; the box that reports an error is the system's own.
    constexpr std::uint32_t skinned = Rgb(236, 238, 244);
    const std::uint32_t plain = SystemColour(COLOR_BTNFACE);
    const RECT client = ClientRectOnScreen(box.window);
    const std::uint32_t face = CommonestColour(image, client);
    Expect(face == skinned || face == plain, "the box " + Quoted(box.title) + " drawn in " +
                                                 ColourText(skinned) + " or " + ColourText(plain) +
                                                 ", most common is " + ColourText(face));
    const RECT icon = OuterRect(box.icon);
    const int area = (icon.right - icon.left) * (icon.bottom - icon.top);
    const int drawn = area - CountColour(image, icon, face, 64);
    Expect(drawn >= area / 8, "the icon of the box " + Quoted(box.title) +
                                  " drawn: " + std::to_string(drawn) + " of " +
                                  std::to_string(area) + " pixels unlike the face");
}

void Click(HWND window, const std::string& text) {
    support::Click(window, platform::WideFromShiftJis(text));
}

void Answer(HWND dialog, const std::string& text) {
    Click(dialog, text);
    WaitClosed(dialog);
}

void PressKey(HWND dialog, WPARAM key) {
    const HWND focus = FocusOf(dialog);
    const bool inDialog = focus != nullptr && (focus == dialog || IsChild(dialog, focus));
    const HWND target = inDialog ? focus : dialog;
    PostMessageW(target, WM_KEYDOWN, key, 1);
    PostMessageW(target, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001));
}

void PressCloseBox(HWND window) {
    Expect((GetWindowLongPtrW(window, GWL_STYLE) & WS_SYSMENU) != 0,
           "a close box on \"" + Utf8(WindowText(window)) + "\"");
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void WaitClosed(HWND window) {
    const std::string what = Quoted(WindowText(window)) + " to close";
    WaitFor(what, [&] { return !IsWindow(window) || !IsWindowVisible(window); });
}

DWORD ExpectExit(const InstallerProcess& installer) {
    try {
        return WaitForExit(installer);
    } catch (const Failure& failure) {
        std::string shown;
        for (HWND dialog : OpenDialogs(installer.Id())) {
            const Box box = ReadBox(dialog);
            shown += ", showing " + Quoted(box.title) + ": " + Quoted(box.text);
        }
        throw Failure(failure.what() + shown);
    }
}

} // namespace e2e
