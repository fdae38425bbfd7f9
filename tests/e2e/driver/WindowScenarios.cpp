// The window itself: its texts, size, place and colours, at any DPI, and the two ways to end
// the program.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/e2e/driver/Boxes.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/Keyboard.h"
#include "tests/e2e/driver/MainWindow.h"
#include "tests/e2e/driver/Scenario.h"
#include "tests/e2e/driver/ScreenImage.h"
#include "tests/e2e/driver/Session.h"
#include "tests/e2e/driver/Stage.h"
#include "tests/e2e/driver/Texts.h"
#include "tests/e2e/driver/WindowQueries.h"

namespace e2e {

namespace {

// The client area at 96 dpi; the window scales it by the system DPI.
constexpr int ClientWidth = 427;
constexpr int ClientHeight = 124;

constexpr std::uint32_t Background = Rgb(242, 239, 223);
constexpr std::uint32_t LabelText = Rgb(66, 69, 82);

std::string RectText(const RECT& rect) {
    return std::string("(") + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool Overlap(const RECT& a, const RECT& b) {
    RECT common{};
    return IntersectRect(&common, &a, &b) != 0;
}

// The controls' places in the client area, one line each: "label 10 20 300 40".
struct Layout {
    RECT label{};
    RECT ok{};
    RECT quit{};
};

Layout LayoutOf(const MainWindow& main) {
    return {RectInParent(main.label), RectInParent(main.ok), RectInParent(main.quit)};
}

std::string LayoutText(const Layout& layout) {
    std::string text;
    for (const auto& [name, rect] : {std::pair{"label", layout.label}, std::pair{"ok", layout.ok},
                                     std::pair{"quit", layout.quit}}) {
        text += std::string(name) + " " + std::to_string(rect.left) + " " +
                std::to_string(rect.top) + " " + std::to_string(rect.right) + " " +
                std::to_string(rect.bottom) + "\n";
    }
    return text;
}

Layout ParseLayout(const std::string& text) {
    Layout layout;
    RECT* rects[] = {&layout.label, &layout.ok, &layout.quit};
    size_t at = 0;
    for (RECT* rect : rects) {
        char name[16];
        int used = 0;
        Expect(std::sscanf(text.c_str() + at, "%15s %ld %ld %ld %ld\n%n", name, &rect->left,
                           &rect->top, &rect->right, &rect->bottom, &used) == 5,
               "a layout line in \"" + text + "\"");
        at += static_cast<size_t>(used);
    }
    return layout;
}

void ExpectScaled(const RECT& actual, const RECT& at96, int dpi, const std::string& what) {
    const RECT expected{MulDiv(at96.left, dpi, 96), MulDiv(at96.top, dpi, 96),
                        MulDiv(at96.right, dpi, 96), MulDiv(at96.bottom, dpi, 96)};
    constexpr int slack = 2;
    Expect(std::abs(actual.left - expected.left) <= slack &&
               std::abs(actual.top - expected.top) <= slack &&
               std::abs(actual.right - expected.right) <= slack &&
               std::abs(actual.bottom - expected.bottom) <= slack,
           what + " at " + std::to_string(dpi) + " dpi: expected about " + RectText(expected) +
               " (" + RectText(at96) + " at 96 dpi), got " + RectText(actual));
}

// At 96 dpi the layout is written down for the run at another DPI, which compares with it.
void ExpectLayout(const Session& session, const MainWindow& main) {
    RECT client{};
    GetClientRect(main.window, &client);
    const Layout layout = LayoutOf(main);
    for (const auto& [name, rect] :
         {std::pair{"the label", layout.label}, std::pair{"the OK button", layout.ok},
          std::pair{"the quit button", layout.quit}}) {
        Expect(Inside(rect, client), std::string(name) + " " + RectText(rect) +
                                         " inside the client area " + RectText(client));
    }
    Expect(!Overlap(layout.ok, layout.quit) && !Overlap(layout.label, layout.ok) &&
               !Overlap(layout.label, layout.quit),
           "the controls apart: " + LayoutText(layout));

    const Options& options = session.Settings();
    if (options.layout.empty()) {
        return;
    }
    if (options.dpi == 96) {
        WriteBytes(options.layout, LayoutText(layout));
        return;
    }
    Expect(IsFile(options.layout),
           "the layout at 96 dpi in " + Utf8(options.layout) + " (the run at 96 dpi writes it)");
    const Layout at96 = ParseLayout(ReadBytes(options.layout));
    ExpectScaled(layout.label, at96.label, options.dpi, "the label");
    ExpectScaled(layout.ok, at96.ok, options.dpi, "the OK button");
    ExpectScaled(layout.quit, at96.quit, options.dpi, "the quit button");
}

// The skin: a textured background of mostly one colour, the label's text colour, and a title
// bar of the program's own rather than the system's.
void ExpectSkin(const ScreenImage& image, const MainWindow& main) {
    const RECT client = ClientRectOnScreen(main.window);
    RECT around = OuterRect(main.label);
    InflateRect(&around, 8, 8);
    IntersectRect(&around, &around, &client);
    const int total = (around.right - around.left) * (around.bottom - around.top);
    const int background = CountColour(image, around, Background);
    Expect(background * 2 > total, "most pixels around the label " + ColourText(Background) + ": " +
                                       std::to_string(background) + " of " + std::to_string(total) +
                                       ", most common is " +
                                       ColourText(CommonestColour(image, around)));

    const RECT label = OuterRect(main.label);
    const int text = CountColour(image, label, LabelText, 12);
    Expect(text >= 20, "the prompt drawn in " + ColourText(LabelText) + ": " +
                           std::to_string(text) + " pixels of it");

    const RECT outer = OuterRect(main.window);
    const int band = client.top - outer.top;
    Expect(band >= 12, "a title bar above the client area, " + std::to_string(band) + " pixels");
    const int width = client.right - client.left;
    const RECT title{client.left + width / 3, outer.top + band / 3, client.left + width * 2 / 3,
                     client.top - band / 3};
    const std::uint32_t titleColour = CommonestColour(image, title);
    for (int index : {COLOR_ACTIVECAPTION, COLOR_INACTIVECAPTION, COLOR_GRADIENTACTIVECAPTION,
                      COLOR_GRADIENTINACTIVECAPTION}) {
        Expect(CountColour(image, title, SystemColour(index), 4) * 4 <
                   (title.right - title.left) * (title.bottom - title.top),
               "a title bar of the skin's colours, not the system's " +
                   ColourText(SystemColour(index)) +
                   " (most common there: " + ColourText(titleColour) + ")");
    }
}

void WindowAtItsPlace(Session& session) {
    Stage stage(session);
    stage.PutInstaller();
    stage.PutMarker();
    InstallerProcess& installer = stage.Start();
    const MainWindow main = ExpectMainWindow(installer, Stage::Title);

    const int dpi = session.Settings().dpi;
    RECT client{};
    GetClientRect(main.window, &client);
    ExpectNumber(client.right, MulDiv(ClientWidth, dpi, 96), "client width");
    ExpectNumber(client.bottom, MulDiv(ClientHeight, dpi, 96), "client height");
    ExpectCentred(main.window, "the window");
    Expect(IsWindowEnabled(main.ok) && IsWindowEnabled(main.quit), "both buttons enabled");
    ExpectLayout(session, main);
    session.Shot("main", main.window, [&](const ScreenImage& image) { ExpectSkin(image, main); });
}

struct Ending {
    const char* name;
    void (*end)(const MainWindow& main);
};

const Ending Endings[] = {
    {"the quit button ends the program",
     [](const MainWindow& main) { Click(main.window, QuitButton); }},
    {"the close box ends the program", [](const MainWindow& main) { PressCloseBox(main.window); }},
    {"Escape ends the program", [](const MainWindow& main) { Type(main.window, {VK_ESCAPE}); }},
    {"Enter on the quit button, after Tab, ends the program",
     [](const MainWindow& main) {
         Type(main.window, {VK_TAB});
         ExpectFocus(main.window, main.quit, "the quit button after Tab");
         Type(main.window, {VK_RETURN});
     }},
    {"Space on the quit button, after Tab, ends the program",
     [](const MainWindow& main) {
         Type(main.window, {VK_TAB});
         ExpectFocus(main.window, main.quit, "the quit button after Tab");
         Type(main.window, {VK_SPACE});
     }},
};

} // namespace

Scenarios WindowScenarios() {
    Scenarios scenarios{{"the window: texts, size, place and skin", WindowAtItsPlace, true}};
    for (const Ending& ending : Endings) {
        scenarios.push_back({ending.name, [ending](Session& session) {
                                 Stage stage(session);
                                 stage.PutInstaller();
                                 stage.PutMarker();
                                 InstallerProcess& installer = stage.Start();
                                 ending.end(ExpectMainWindow(installer, Stage::Title));
                                 ExpectNumber(ExpectExit(installer), 0, "exit code");
                             }});
    }
    return scenarios;
}

} // namespace e2e
