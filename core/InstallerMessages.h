#pragma once

#include <string>

namespace core {

// What the installer tells its user when it cannot go on, in Shift-JIS; the window shows them
// in its boxes and the installer without a window writes them to its log.

// No marker beside the program: "ファイル構成に問題があります".
std::string NoMarkerMessage();

// No UserDirectory.txt where Orvandale's folder was to be:
// "Orvandale がインストールされているフォルダを指定してください".
std::string HostFolderMessage();

// Why the window keeps Windows from shutting down while it saves the list, as Windows' shutdown
// screen shows it beside the window's title: short, in Japanese or in English, for the
// language Windows speaks to the user.
std::string SavingListReason(bool japanese);

} // namespace core
