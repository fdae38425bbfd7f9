#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Where a control goes, at 96 dots per inch.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// One control of a form as stored: texts as Shift-JIS bytes, lengths at 96 dots per inch.
struct TControlLayout {
    int Kind = 0; // FORM_LABEL, FORM_BUTTON, ...
    std::string Name;
    std::string Caption;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    unsigned Options = 0; // FORM_BOLD, ...
    std::uint32_t FontColor = 0;
    // With FORM_TWO_LINES: where a label goes while its text takes two lines.
    std::optional<TBounds> TwoLineBounds;
};

// A form as stored in its resource (see FormResource.h).
struct TFormLayout {
    std::string ClassName;
    std::string Caption;
    std::string FontName;
    int FontHeight = 0;
    int FontCharset = 0;
    std::uint32_t Color = 0; // as stored; the skin paints the window's background
    int Left = 0;
    int Top = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
    std::vector<TControlLayout> Controls;

    // The control stored under name, which must be of kind (FORM_LABEL, FORM_BUTTON). Fails with
    // "Form has no control %s", or "Form control %s is not a label" (a button) when the layout
    // stores another kind under that name.
    const TControlLayout& Control(std::string_view name, int kind) const;
};

// Reads the layout from the RCDATA resource name and its texts from the string table.
// Fails with "Form resource %s is damaged" when the data ends early.
TFormLayout LoadFormLayout(const wchar_t* name);

} // namespace platform
