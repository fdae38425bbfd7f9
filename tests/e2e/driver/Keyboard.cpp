/*
 * Types through the system's input queue and checks where the focus lands. That queue feeds
 * whichever window is in front, so Type first waits for its target to be there, then sends its key
 * events in one call. ExpectFocus polls, since the program may handle the keys after Type has
 * returned.
 */
#include "tests/e2e/driver/Keyboard.h"

#include <vector>

#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Poll.h"
#include "tests/e2e/driver/WindowQueries.h"

namespace e2e {

namespace {

INPUT Key(WORD key, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void BringToFront(HWND window) {
    WaitFor(Quoted(WindowText(window)) + " in front, to type into", [&] {
        // Windows may refuse a request for the foreground, so it is repeated on each pass until
        // the window is there.
        if (GetForegroundWindow() != window) {
            SetForegroundWindow(window);
        }
        return GetForegroundWindow() == window;
    });
}

} // namespace

void Type(HWND window, std::initializer_list<WORD> keys) {
    BringToFront(window);
    std::vector<INPUT> inputs;
    for (const WORD key : keys) {
        inputs.push_back(Key(key, false));
    }
    // Shift and Tab become Shift down, Tab down, Tab up, Shift up, which keeps Shift held for the
    // whole of Tab.
    for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) {
        inputs.push_back(Key(*key, true));
    }
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    Expect(sent == inputs.size(), "the keys sent to " + Quoted(WindowText(window)));
}

void ExpectFocus(HWND window, HWND control, const std::string& what) {
    try {
        WaitFor("the focus on " + what, [&] { return FocusOf(window) == control; });
    } catch (const Failure&) {
        const HWND focus = FocusOf(window);
        throw Failure("the focus on " + what + ", but it is on " +
                      (focus == nullptr
                           ? std::string("no window")
                           : Utf8(ClassName(focus)) + " " + Quoted(WindowText(focus))));
    }
}

} // namespace e2e
