#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// How wide a text is, in pixels, in the font it is drawn in.
using TTextWidth = std::function<int(std::wstring_view)>;

// The lines a label of width pixels shows text in (UTF-16), measured by widthOf. A text that
// fits is one line. Another is broken over two lines between two characters: as late as the
// first line has room for, but not inside a run of Latin letters and digits that the line can
// leave whole for the next and that fits on a line, nor inside keepTogether where the text ends
// with it and it fits on a line; the spaces at the break are left out. A second line still too wide
// is cut and ends in "…".
std::vector<std::wstring> LabelLines(std::wstring_view text, int width,
                                     std::wstring_view keepTogether, const TTextWidth& widthOf);

} // namespace platform
