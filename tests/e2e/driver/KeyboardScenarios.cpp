// The window without a mouse: the focus, Tab between the buttons, and the focus mark.

#include <string>
#include <tuple>

#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Keyboard.h"
#include "tests/e2e/driver/MainWindow.h"
#include "tests/e2e/driver/Scenario.h"
#include "tests/e2e/driver/ScreenImage.h"
#include "tests/e2e/driver/Session.h"
#include "tests/e2e/driver/Stage.h"
#include "tests/e2e/driver/WindowQueries.h"

namespace e2e {

namespace {

// The buttons' text colour, which also draws their focus mark and the default button's
// outer border.
constexpr std::uint32_t ButtonText = Rgb(66, 69, 82);
// The focus mark runs this many pixels inside the button's edge.
constexpr int FocusInset = 4;

// Pixels of the text colour along the top and left side of rect.
int MarkedPixels(const ScreenImage& image, const RECT& rect) {
    return CountColour(image, {rect.left, rect.top, rect.right, rect.top + 1}, ButtonText) +
           CountColour(image, {rect.left, rect.top + 1, rect.left + 1, rect.bottom}, ButtonText);
}

struct ButtonMarks {
    bool focus;
    bool isDefault;
};

// What a button shows of the keyboard: a dotted frame inside for the focus, every other pixel
// of it in the text colour; a dark outer border for the default button.
ButtonMarks MarksOf(const ScreenImage& image, HWND button) {
    const RECT outer = OuterRect(button);
    RECT focus = outer;
    InflateRect(&focus, -FocusInset, -FocusInset);
    const int focusSides = (focus.right - focus.left) + (focus.bottom - focus.top);
    const int dots = MarkedPixels(image, focus);
    Expect(dots == 0 || (dots >= focusSides / 2 - 1 && dots <= focusSides / 2 + 1),
           "a focus mark of every other pixel or none on " + Quoted(WindowText(button)) + ": " +
               std::to_string(dots) + " of " + std::to_string(focusSides) + " pixels");
    const int outerSides = (outer.right - outer.left) + (outer.bottom - outer.top) - 1;
    const int border = MarkedPixels(image, outer);
    Expect(border == 0 || border == outerSides,
           "a dark outer border or none on " + Quoted(WindowText(button)) + ": " +
               std::to_string(border) + " of " + std::to_string(outerSides) + " pixels");
    return {dots > 0, border > 0};
}

void ExpectMarks(const ScreenImage& image, HWND button, ButtonMarks expected,
                 const std::string& when) {
    const ButtonMarks marks = MarksOf(image, button);
    const std::string name = Quoted(WindowText(button));
    Expect(marks.focus == expected.focus,
           std::string(expected.focus ? "a" : "no") + " focus mark on " + name + " " + when);
    Expect(marks.isDefault == expected.isDefault, std::string(expected.isDefault ? "the" : "no") +
                                                      " default button's border on " + name + " " +
                                                      when);
}

// What the window must show of the keyboard: the marks on OK and on quit.
ScreenCheck ShowsMarks(const MainWindow& main, ButtonMarks ok, ButtonMarks quit,
                       const std::string& when) {
    return [=](const ScreenImage& image) {
        ExpectMarks(image, main.ok, ok, when);
        ExpectMarks(image, main.quit, quit, when);
    };
}

// Windows' setting "underline access keys and show the focus" (off unless the user turns it
// on), set for one scenario and put back as it was.
class KeyboardCues {
public:
    explicit KeyboardCues(bool shown) {
        SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &before_, 0);
        Set(shown);
    }
    ~KeyboardCues() { Set(before_ != FALSE); }
    KeyboardCues(const KeyboardCues&) = delete;
    KeyboardCues& operator=(const KeyboardCues&) = delete;

private:
    static void Set(bool shown) {
        Expect(SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0,
                                     reinterpret_cast<void*>(static_cast<INT_PTR>(shown)),
                                     SPIF_UPDATEINIFILE | SPIF_SENDCHANGE) != FALSE,
               "the setting for keyboard cues changed");
    }

    BOOL before_ = FALSE;
};

// OK has the focus at first, Tab and Shift+Tab move it round the two buttons; its mark shows
// once the keyboard has been used (at once when the user has asked Windows to show it always),
// and the default border goes to the focused button, which Enter presses.
void FocusMark(Session& session, bool cuesShown) {
    const KeyboardCues cues(cuesShown);
    Stage stage(session);
    stage.PutInstaller();
    stage.PutMarker();
    InstallerProcess& installer = stage.Start();
    const MainWindow main = ExpectMainWindow(installer, Stage::Title);
    ExpectFocus(main.window, main.ok, "the OK button when the window opens");
    const std::string atStart = cuesShown ? "before any key, cues shown always" : "before any key";
    session.Shot(cuesShown ? "focus-shown" : "focus-none", main.window,
                 ShowsMarks(main, {cuesShown, true}, {false, false}, atStart));

    Type(main.window, {VK_TAB});
    ExpectFocus(main.window, main.quit, "the quit button after Tab");
    session.Shot("focus-quit", main.window,
                 ShowsMarks(main, {false, false}, {true, true}, "after Tab"));

    Type(main.window, {VK_SHIFT, VK_TAB});
    ExpectFocus(main.window, main.ok, "the OK button after Shift+Tab");
    session.Shot("focus-ok", main.window,
                 ShowsMarks(main, {true, true}, {false, false}, "after Shift+Tab"));

    Type(main.window, {VK_SHIFT, VK_TAB});
    ExpectFocus(main.window, main.quit, "the quit button after Shift+Tab from the OK button");
    Type(main.window, {VK_TAB});
    ExpectFocus(main.window, main.ok, "the OK button after Tab from the quit button");
    // The arrow keys move between the buttons as in a message box.
    for (const auto& [key, to, what] :
         {std::tuple{VK_RIGHT, main.quit, "the quit button after Right"},
          std::tuple{VK_DOWN, main.ok, "the OK button after Down from the quit button"},
          std::tuple{VK_LEFT, main.quit, "the quit button after Left from the OK button"},
          std::tuple{VK_UP, main.ok, "the OK button after Up"}}) {
        Type(main.window, {static_cast<WORD>(key)});
        ExpectFocus(main.window, to, what);
    }
}

} // namespace

Scenarios KeyboardScenarios() {
    return {{"keyboard: Tab, Shift+Tab and the arrows move the focus, its mark shows from the "
             "first key on",
             [](Session& session) { FocusMark(session, false); }},
            {"keyboard: the focus mark at once when Windows is set to show it always",
             [](Session& session) { FocusMark(session, true); }}};
}

} // namespace e2e
