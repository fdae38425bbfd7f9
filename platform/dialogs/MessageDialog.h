#pragma once

#include <string>
#include <vector>

namespace platform {

enum class TMsgDlgType { Error, Information };
enum class TMsgDlgButton { Yes, OK, Cancel };
enum class TModalResult { Yes, OK, Cancel };

// The skinned message box, painted from the active skin's "DIALOG" section: the kind's title
// ("Error", "Information") and system icon, text (Shift-JIS) broken at half the display's width
// in the system's message font, and the buttons centred below, the first one the default.
// Modal to the active window and centred on the screen. Escape and the close box give Cancel.
TModalResult MessageDlg(const std::string& text, TMsgDlgType type,
                        const std::vector<TMsgDlgButton>& buttons, int helpContext);

} // namespace platform
