#include "core/InstallerMessages.h"

namespace core {

std::string NoMarkerMessage() {
    return "ファイル構成に問題があります";
}

std::string HostFolderMessage() {
    return "Orvandale がインストールされているフォルダを指定してください";
}

} // namespace core
