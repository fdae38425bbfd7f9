#include "core/InstallerMessages.h"

namespace core {

std::string NoMarkerMessage() {
    return "ファイル構成に問題があります";
}

std::string HostFolderMessage() {
    return "Orvandale がインストールされているフォルダを指定してください";
}

std::string SavingListReason(bool japanese) {
    return japanese ? "Orvandale の学習ファイル一覧を保存しています。"
                    : "Saving Orvandale's list of learning files.";
}

} // namespace core
