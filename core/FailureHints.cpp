#include "core/FailureHints.h"

#include <new>

namespace core {

// Each sentence stands whole on a line of its own, for its reader; clang-format would cut some.
// clang-format off
std::string_view FailureHint(TFailure failure) {
    switch (failure) {
    case TFailure::FileBusy:
        return "Orvandale など、ほかのプログラムがファイルを使用しています。\r\n"
               "Orvandale を終了してから、もう一度「Ｏ Ｋ」を押してください。";
    case TFailure::DataMissing:
        return "Orvandale のデータが見つかりませんでした。\r\n"
               "Orvandale を一度起動してからもう一度お試しいただくか、フォルダーをご確認ください。";
    case TFailure::NoRights:
        return "このユーザーには、ファイルを変更する権限がありません。\r\n"
               "Orvandale を使うユーザーで実行し、Windows の「コントロールされたフォルダー アクセス」などのセキュリティ機能が止めていないかご確認ください。";
    case TFailure::DiskFull:
        return "ディスクの空き容量が足りません。\r\n"
               "不要なファイルを削除してから、もう一度お試しください。";
    case TFailure::NoEntry:
        return "Orvandale の学習ファイル一覧に、この学習ファイルの項目がありません。\r\n"
               "お使いの Orvandale に対応した学習ファイルか、発行元にお問い合わせください。";
    case TFailure::DamagedList:
        return "Orvandale の学習ファイル一覧（FileInfo_PC.txt）の内容が正しくないため、変更しませんでした。\r\n"
               "上のメッセージを添えて発行元にお問い合わせください。";
    case TFailure::TooLarge:
        return "学習ファイル一覧が大きすぎて、読み込めませんでした。\r\n"
               "ほかのプログラムを終了してから、もう一度お試しください。";
    case TFailure::MarkerUnreadable:
        return "インストーラーと同じフォルダーにある DBF_ で始まるファイルを読み込めませんでした。\r\n"
               "そのファイルを開いているプログラムを閉じてから、インストーラーを起動し直してください。";
    case TFailure::UnreadableText:
        return "上のメッセージにあるファイルは、UTF-16 で保存されているか、Shift-JIS で書けない文字を含んでいるため、読み込めませんでした。\r\n"
               "そのファイルを書ける文字だけにして ANSI か UTF-8 で保存し直すか、上のメッセージを添えて発行元にお問い合わせください。";
    case TFailure::Redirected:
        return "このインストーラーは管理者の権限で実行されているため、Orvandale のデータ フォルダーへのリンクをたどらず、何も変更しませんでした。\r\n"
               "PC を管理している方に、管理者ではないアカウントから実行するか、UserDirectory.txt に Orvandale のデータ フォルダーそのものを指定するよう依頼してください。";
    case TFailure::Other:
        break;
    }
    return "もう一度お試しください。\r\n"
           "繰り返し表示される場合は、上のメッセージを添えて発行元にお問い合わせください。";
}

std::string_view NoMarkerHint() {
    return "zip ファイルの中から起動した場合は、先にすべてのファイルを展開（解凍）してください。\r\n"
           "そのあと、展開したフォルダーの中のインストーラーを起動してください。";
}
// clang-format on

std::string_view FailureHintFor(const std::exception& error) {
    if (const auto* installerError = dynamic_cast<const TInstallerError*>(&error)) {
        return FailureHint(installerError->Failure());
    }
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr) {
        return FailureHint(TFailure::TooLarge);
    }
    return FailureHint(TFailure::Other);
}

} // namespace core
