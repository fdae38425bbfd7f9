#include "package/Plan.h"

#include "package/Files.h"
#include "package/Text.h"

namespace package {

namespace {

std::wstring Quoted(const std::wstring& text) {
    return L"\"" + text + L"\"";
}

void CheckCode(const std::wstring& code) {
    if (code.empty()) {
        throw TRefusal({L"No --code: give the learning file's code, one of TT, TJ, DT, ETE.",
                        L"--code がありません。学習ファイルのコード (TT、TJ、DT、ETE のいずれか) "
                        L"を指定してください。"});
    }
    if (code != L"TT" && code != L"TJ" && code != L"DT" && code != L"ETE") {
        throw TRefusal(
            {L"The code " + Quoted(code) + L" is not one of TT, TJ, DT, ETE.",
             L"コード " + Quoted(code) + L" は TT、TJ、DT、ETE のいずれでもありません。"});
    }
}

TTitle CheckedTitle(const TOptions& options) {
    if (options.title && options.titleFile) {
        throw TRefusal({L"Give the title with --title or with --title-file, not both.",
                        L"タイトルは --title と --title-file のどちらか一方で指定してください。"});
    }
    if (options.titleFile) {
        return TitleFromFile(*options.titleFile);
    }
    if (!options.title) {
        throw TRefusal({L"No --title: give the learning file's title (or --title-file FILE).",
                        L"--title がありません。学習ファイルのタイトルを指定してください "
                        L"(または --title-file ファイル)。"});
    }
    return TitleFromCommandLine(*options.title);
}

// The folder that holds path (as given), which must exist.
void CheckFolderOf(const std::wstring& full) {
    const std::wstring parent = ParentFolder(full);
    if (!IsPlainFolder(parent)) {
        throw TRefusal({L"The folder " + Quoted(parent) + L" does not exist.",
                        L"フォルダー " + Quoted(parent) + L" がありません。"});
    }
}

std::wstring CheckedOut(const std::wstring& out) {
    if (out.empty()) {
        throw TRefusal({L"No --out: give the package folder to make.",
                        L"--out がありません。作成するパッケージのフォルダーを指定してください。"});
    }
    const std::wstring full = FullPath(out);
    if (Exists(full)) {
        if (!IsPlainFolder(full)) {
            throw TRefusal({Quoted(out) + L" exists and is not a folder.",
                            Quoted(out) + L" は既にあり、フォルダーではありません。"});
        }
        if (!IsEmptyFolder(full)) {
            throw TRefusal({L"The folder " + Quoted(out) +
                                L" exists and is not empty: a package goes into a new folder.",
                            L"フォルダー " + Quoted(out) +
                                L" は既にあり、空ではありません。パッケージは新しいフォルダーに"
                                L"作成します。"});
        }
    }
    CheckFolderOf(full);
    return full;
}

// A zip or MSI file to make: new, outside the package folder, in a folder that exists.
std::wstring CheckedOutputFile(const std::wstring& what, const std::wstring& path,
                               const std::wstring& out) {
    const std::wstring full = FullPath(path);
    if (Exists(full)) {
        throw TRefusal({L"The " + what + L" " + Quoted(path) + L" exists already.",
                        what + L" " + Quoted(path) + L" は既にあります。"});
    }
    if (SamePath(full, out) || IsInside(full, out)) {
        throw TRefusal({L"The " + what + L" cannot be inside the package folder.",
                        what + L" をパッケージのフォルダーの中に作成することはできません。"});
    }
    CheckFolderOf(full);
    return full;
}

void CheckMsiVersion(const std::wstring& version) {
    if (version.empty()) {
        throw TRefusal({L"No --msi-version: give the MSI's version, X.Y.Z.",
                        L"--msi-version がありません。MSI のバージョンを X.Y.Z の形で指定して"
                        L"ください。"});
    }
    if (!IsMsiVersion(version)) {
        throw TRefusal({L"The --msi-version " + Quoted(version) +
                            L" is not X.Y.Z with X and Y up to 255 and Z up to 65535.",
                        L"--msi-version " + Quoted(version) +
                            L" は X.Y.Z の形ではないか、X と Y が 255、Z が 65535 を超えて"
                            L"います。"});
    }
}

} // namespace

TPlan CheckedPlan(const TOptions& options) {
    TPlan plan;
    CheckCode(options.code);
    plan.code = options.code;
    plan.title = CheckedTitle(options);
    plan.out = CheckedOut(options.out);
    if (!options.zip.empty()) {
        plan.zip = CheckedOutputFile(L"zip", options.zip, plan.out);
    }
    if (options.msi.empty()) {
        if (!options.msiVersion.empty()) {
            throw TRefusal({L"--msi-version goes with --msi.",
                            L"--msi-version は --msi と一緒に指定します。"});
        }
    } else {
        plan.msi = CheckedOutputFile(L"MSI", options.msi, plan.out);
        if (!plan.zip.empty() && SamePath(plan.msi, plan.zip)) {
            throw TRefusal({L"The MSI and the zip cannot be one file.",
                            L"MSI と zip を同じファイルにすることはできません。"});
        }
        if (plan.title.text.find(L'\t') != std::wstring::npos) {
            throw TRefusal({L"The title holds a tab, which the MSI's product name cannot.",
                            L"タイトルにタブがあります。MSI の製品名にはタブを使えません。"});
        }
        CheckMsiVersion(options.msiVersion);
        plan.msiVersion = options.msiVersion;
    }
    if (!options.signCommand.empty() && options.signCommand.find(L"$f") == std::wstring::npos) {
        throw TRefusal({L"The --sign-command holds no $f, where the file's path goes.",
                        L"--sign-command に、ファイルのパスが入る $f がありません。"});
    }
    plan.signCommand = options.signCommand;
    return plan;
}

} // namespace package
