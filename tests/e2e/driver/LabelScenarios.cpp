// The prompt line: a title that fits is drawn as it always was; a longer one shows whole over
// two lines, at any DPI.

#include <string>
#include <vector>

#include "platform/text/Encoding.h"
#include "tests/e2e/driver/Accessibility.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/MainWindow.h"
#include "tests/e2e/driver/Scenario.h"
#include "tests/e2e/driver/ScreenImage.h"
#include "tests/e2e/driver/Session.h"
#include "tests/e2e/driver/Stage.h"
#include "tests/e2e/driver/Texts.h"
#include "tests/e2e/driver/WindowQueries.h"

namespace e2e {

namespace {

constexpr std::uint32_t LabelText = Rgb(66, 69, 82);
// Near enough to the text colour to be part of a character, smoothed edges included.
constexpr int InkTolerance = 40;

// A title of more than 20 full-width characters, too wide for one line.
const std::string LongTitle = "TOEIC 頻出英単語 3000 上級編 ～ビジネスと日常会話～ 改訂版";
// One that does not fit on two lines either.
const std::string EndlessTitle =
    "TOEIC 頻出英単語 3000 上級編 ～ビジネスと日常会話～ 改訂版 第二巻 "
    "ことわざ・慣用句・四字熟語をまとめて覚える特別編集版 音声ダウンロード付き";

bool HasInk(const ScreenImage& image, const RECT& region) {
    return CountColour(image, region, LabelText, InkTolerance) > 0;
}

// The runs of rows of region that hold some ink: one a line of text.
int TextLines(const ScreenImage& image, const RECT& region) {
    int lines = 0;
    bool inLine = false;
    for (int y = region.top; y < region.bottom; ++y) {
        const bool ink = HasInk(image, {region.left, y, region.right, y + 1});
        lines += ink && !inLine ? 1 : 0;
        inLine = ink;
    }
    return lines;
}

MainWindow StartWithTitle(Stage& stage, const std::string& title) {
    stage.PutInstaller();
    stage.PutMarker(L"DBF_TT.txt", title + "\r\n");
    return ExpectMainWindow(stage.Start(), title);
}

// The label's pixels for a title that fits are those it had before it could break a prompt:
// the capture then is kept beside the scenarios.
void TitleThatFits(Session& session) {
    Stage stage(session);
    const MainWindow main = StartWithTitle(stage, Stage::Title);
    const std::wstring name = L"label-fits-96dpi.bmp";
    Expect(!session.Settings().reference.empty(), "a folder of reference captures (--reference)");
    const ScreenImage before = LoadBmp(session.Settings().reference + L"\\" + name);
    session.Shot("label-fits", main.label, [&](const ScreenImage& label) {
        ExpectNumber(label.Width(), before.Width(), "width of the label");
        ExpectNumber(label.Height(), before.Height(), "height of the label");
        int differing = 0;
        for (size_t i = 0; i < label.pixels.size(); ++i) {
            differing += label.pixels[i] != before.pixels[i] ? 1 : 0;
        }
        ExpectNumber(differing, 0,
                     "pixels of the label unlike " + Utf8(name) + " (this capture: label-fits-" +
                         Utf8(session.Settings().tag) + ".png)");
    });
}

// What a screen reader reads of the window: the whole prompt, however it is drawn, and the
// buttons' captions.
void ExpectAccessibleTexts(const MainWindow& main, const std::string& title) {
    for (const auto& [control, text] :
         {std::pair{main.label, Prompt(title)}, std::pair{main.ok, OkButton},
          std::pair{main.quit, QuitButton}}) {
        ExpectText(AccessibleName(control), platform::WideFromShiftJis(text),
                   "the accessible name of " + Quoted(WindowText(control)));
    }
}

// Whole: nothing drawn at the label's edges, two lines of text, the label clear of the
// buttons, and its text (what screen readers read) the whole prompt.
void TitleTooLong(Session& session, const std::string& title, const std::string& shot) {
    Stage stage(session);
    const MainWindow main = StartWithTitle(stage, title);
    ExpectAccessibleTexts(main, title);
    const RECT label = OuterRect(main.label);
    const RECT ok = OuterRect(main.ok);
    Expect(label.bottom <= ok.top, "the label above the buttons");
    Expect(label.top >= ClientRectOnScreen(main.window).top, "the label inside the window");
    session.Shot(shot, main.window, [&](const ScreenImage& image) {
        const int edge = 2;
        Expect(!HasInk(image, {label.left, label.top, label.left + edge, label.bottom}) &&
                   !HasInk(image, {label.right - edge, label.top, label.right, label.bottom}),
               "no text in the label's outermost " + std::to_string(edge) + " columns");
        Expect(CountColour(image, label, LabelText, 12) >= 20,
               "the prompt drawn in the text colour");
        ExpectNumber(TextLines(image, label), 2, "lines of text in the label");
    });
}

} // namespace

Scenarios LabelScenarios() {
    return {
        {"the prompt: a title that fits is drawn exactly as before", TitleThatFits},
        {"the prompt: a long title shows whole over two lines",
         [](Session& session) { TitleTooLong(session, LongTitle, "label-long"); }, true},
        {"the prompt: a title too long even for two lines is cut at neither edge",
         [](Session& session) { TitleTooLong(session, EndlessTitle, "label-endless"); }, true},
    };
}

} // namespace e2e
