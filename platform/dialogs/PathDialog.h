#pragma once

#include <string>

#include <windows.h>

namespace platform {

// The folder dialog: a tree of folders from the desktop with "OK", "Cancel" and "Create",
// which makes a new folder inside the selected one. It is the shell's own folder browser
// (SHBrowseForFolderW, new style) with the program's title and button texts.
class TsPathDialog {
public:
    // Shows the dialog modally over owner (nullptr for none). True when "OK" was pressed,
    // false for "Cancel", the close box or Escape. "OK" is enabled only while the selected
    // item is an existing folder whose path Shift-JIS can spell.
    // Path is the last existing folder chosen with it, empty until then; it is selected when
    // the dialog opens. A folder that is gone by the time "OK" is pressed, or that has a
    // character Shift-JIS lacks, leaves Path as it was (Execute still returns true).
    // The process's current folder is left as it was.
    bool Execute(HWND owner);

    // Shift-JIS bytes.
    std::string Path;
};

} // namespace platform
