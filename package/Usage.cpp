#include "package/Usage.h"

namespace package {

const TText& Usage() {
    static const TText usage{
        LR"(Orvandale_Package makes the package a publisher ships: a folder holding the installer
Orvandale_FileInstaller.exe (the one beside this command) and its marker DBF_<code>.txt, and
when asked a zip of that folder and a Windows Installer package (MSI) of it.

  Orvandale_Package --code CODE --title TITLE --out FOLDER [--zip FILE]
                    [--msi FILE --msi-version X.Y.Z] [--sign-command "COMMAND"]
  Orvandale_Package --help      prints this text (so does /?)

  --code CODE             the learning file's code: TT, TJ, DT or ETE
  --title TITLE           its title as the installer shows it (one line that Shift-JIS can
                          write), as typed in Command Prompt or PowerShell
  --title-file FILE       the title from the first line of FILE instead, saved as ANSI
                          (Shift-JIS), as UTF-8 or as UTF-16: for batch files, whose code page
                          may not write the title
  --out FOLDER            the package folder to make; it must not exist, or be empty
  --zip FILE              also a zip holding the package folder's files; it must not exist
  --msi FILE              also a Windows Installer package of the same program and marker, for
                          Group Policy, Intune and Configuration Manager; it must not exist
  --msi-version X.Y.Z     the MSI's version (X and Y up to 255, Z up to 65535): a higher one
                          replaces an installed lower one, a lower one is refused
  --sign-command COMMAND  a command that signs one file, with $f where the file's path goes
                          (quoted for you), such as
                          "signtool sign /fd SHA256 /tr http://timestamp.example.com /td SHA256 /a $f":
                          run on the installer before it goes into the zip and the MSI, and
                          then on the MSI

On any refusal or failure the command says why, leaves nothing behind and exits with 1; it
exits with 0 once the package is made.)",
        LR"(Orvandale_Package は、発行元が配布するパッケージを作成します。パッケージは、
インストーラー Orvandale_FileInstaller.exe (このコマンドと同じフォルダーにあるもの) と
マーカー ファイル DBF_<コード>.txt を入れたフォルダーです。指定すると、そのフォルダーの
zip と Windows インストーラー パッケージ (MSI) も作成します。

  Orvandale_Package --code コード --title タイトル --out フォルダー [--zip ファイル]
                    [--msi ファイル --msi-version X.Y.Z] [--sign-command "コマンド"]
  Orvandale_Package --help      この説明を表示します (/? でも表示します)

  --code コード              学習ファイルのコード: TT、TJ、DT、ETE のいずれか
  --title タイトル           インストーラーに表示するタイトル (Shift-JIS で表せる 1 行)。
                             コマンド プロンプトや PowerShell で入力したとおりに使います
  --title-file ファイル      タイトルをファイルの 1 行目から読み取ります。ファイルは ANSI
                             (Shift-JIS)、UTF-8、UTF-16 のいずれかで保存します。バッチ
                             ファイルのコード ページではタイトルを表せないことがあるため、
                             バッチ ファイルではこちらを使います
  --out フォルダー           作成するパッケージのフォルダー。存在しないか、空である必要が
                             あります
  --zip ファイル             パッケージのフォルダーのファイルを入れた zip も作成します。
                             存在しないファイルを指定します
  --msi ファイル             同じプログラムとマーカーの Windows インストーラー パッケージも
                             作成します (グループ ポリシー、Intune、Configuration Manager
                             用)。存在しないファイルを指定します
  --msi-version X.Y.Z        MSI のバージョン (X と Y は 255 まで、Z は 65535 まで)。
                             インストール済みの低いバージョンは高いバージョンで置き換わり、
                             低いバージョンのインストールは拒否されます
  --sign-command コマンド    ファイルを 1 つ署名するコマンド。ファイルのパスが入る場所に $f
                             を書きます (引用符は自動で付きます)。例:
                             "signtool sign /fd SHA256 /tr http://timestamp.example.com /td SHA256 /a $f"
                             インストーラーを zip と MSI に入れる前に署名し、次に MSI を
                             署名します

拒否または失敗したときは、理由を表示し、何も残さずに終了コード 1 で終了します。
パッケージを作成すると終了コード 0 で終了します。)"};
    return usage;
}

} // namespace package
