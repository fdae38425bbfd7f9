#pragma once

#include <string>
#include <vector>

#include "core/FailureHints.h"
#include "platform/base/ExceptionText.h"

namespace e2e {

// The texts the installer shows, as Shift-JIS bytes (this file is compiled with code page 932
// as its execution character set).
inline const std::string MainWindowClass = "TOrvandale_FileInstallerForm";
inline const std::string MainCaption = " Orvandale 学習ファイル・インストーラ";
inline const std::string OkButton = "Ｏ Ｋ";
inline const std::string QuitButton = "終 了";

// The window's prompt for a learning file's title.
inline std::string Prompt(const std::string& title) {
    return "【 " + title + " 】 をインストールします";
}

// What the label shows until the marker's title has been read.
inline const std::string InitialLabel = "学習ファイル をインストールします";

// What a box shows: its title, its message and its buttons in any order.
struct ExpectedBox {
    std::string title;
    std::string text;
    std::vector<std::string> buttons;
};

// With the hint the program gives for it (the hints are the program's own, in one place).
inline const ExpectedBox NoMarkerBox{
    "Error", platform::WithHint("ファイル構成に問題があります", core::NoMarkerHint()), {"OK"}};
inline const ExpectedBox AskForHostFolderBox{
    "Information",
    "学習ファイルをインストールします。次の画面でOrvandale "
    "がインストールされているフォルダを指定してください",
    {"&Yes", "Cancel"}};
inline const ExpectedBox NotHostFolderBox{
    "Error", "Orvandale がインストールされているフォルダを指定してください", {"OK"}};
inline const ExpectedBox CompletionBox{
    "Information", "学習ファイルのインストールが完了しました", {"OK"}};

// The box a failure shows is titled after the program's file name.
inline const std::string FailureTitle = "Orvandale_fileinstaller";
inline ExpectedBox FailureBox(const std::string& text, const std::string& title = FailureTitle) {
    return {title, text, {"OK"}};
}

inline const std::string FolderDialogTitle = "Select directory";
inline const std::vector<std::string> FolderDialogButtons{"OK", "Cancel", "Create"};

} // namespace e2e
