#include "package/PackageMsi.h"

#include <array>
#include <cstring>
#include <vector>
#include <windows.h>

#include <msi.h>

#include "package/Cabinet.h"
#include "package/Failure.h"
#include "package/Guid.h"
#include "package/MsiDatabase.h"
#include "platform/base/Error.h"
#include "platform/process/SystemLibrary.h"
#include "platform/process/SystemRandom.h"
#include "platform/text/Encoding.h"

namespace package {

namespace {

using TRow = std::vector<TField>;

// One table: its .idt header (the columns' names, their types, the table and its keys), and
// its rows.
struct TTable {
    const char* name;
    std::vector<std::wstring> columns;
    const char* types;
    const char* keys; // after the table's name
    std::vector<TRow> rows;
};

std::string IdtHeader(const TTable& table) {
    std::string columns;
    for (const std::wstring& column : table.columns) {
        columns += (columns.empty() ? "" : "\t") + std::string(column.begin(), column.end());
    }
    return columns + "\r\n" + table.types + "\r\n" + table.name + "\t" + table.keys + "\r\n";
}

const TField Null{};

std::wstring Text(const char* ascii) {
    return std::wstring(ascii, ascii + std::strlen(ascii));
}

std::string Ascii(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

// The file's size, as the File table holds it.
int SizeOf(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) ||
        data.nFileSizeHigh != 0 || data.nFileSizeLow > 0x7FFFFFFF) {
        throw Failed(L"Could not read the size of \"" + path + L"\"",
                     L"\"" + path + L"\" のサイズを読み取れませんでした", GetLastError());
    }
    return static_cast<int>(data.nFileSizeLow);
}

// The file's MsiFileHash row, from msi.dll's own hash.
TRow FileHashRow(const wchar_t* key, const std::wstring& path) {
    using THash = decltype(&::MsiGetFileHashW);
    MSIFILEHASHINFO hash{};
    hash.dwFileHashInfoSize = sizeof(hash);
    UINT result = ERROR_SUCCESS;
    try {
        const platform::SystemLibrary library(L"msi.dll");
        result = library.Find<THash>("MsiGetFileHashW")(path.c_str(), 0, &hash);
    } catch (const platform::Error&) {
        throw Failed(L"Could not use msi.dll", L"msi.dll を使えませんでした");
    }
    if (result != ERROR_SUCCESS) {
        throw Failed(L"Could not hash \"" + path + L"\" (MsiGetFileHashW)",
                     L"\"" + path + L"\" のハッシュを求められませんでした (MsiGetFileHashW)",
                     result);
    }
    return {std::wstring(key),
            0,
            static_cast<int>(hash.dwData[0]),
            static_cast<int>(hash.dwData[1]),
            static_cast<int>(hash.dwData[2]),
            static_cast<int>(hash.dwData[3])};
}

// A new package code for every MSI made: Windows Installer tells packages apart by it.
std::wstring PackageCode() {
    std::array<uint8_t, 16> random{};
    for (size_t at = 0; at < random.size(); at += 8) {
        const uint64_t number = platform::SystemRandom();
        std::memcpy(random.data() + at, &number, 8);
    }
    return RandomGuid(random);
}

std::vector<TRow> Sequence(std::initializer_list<std::pair<const char*, int>> actions) {
    std::vector<TRow> rows;
    for (const auto& [action, number] : actions) {
        rows.push_back({Text(action), Null, number});
    }
    return rows;
}

std::vector<TTable> Tables(const TMsiContent& content) {
    const std::string code = Ascii(content.code);
    const std::string version = Ascii(content.version);
    const std::wstring upgradeCode = NameBasedGuid("UpgradeCode " + code);
    const std::wstring marker = L"DBF_" + content.code + L".txt";
    const std::wstring sequenceColumns[] = {L"Action", L"Condition", L"Sequence"};
    const std::vector<std::wstring> sequence(std::begin(sequenceColumns),
                                             std::end(sequenceColumns));
    return {
        {"Property",
         {L"Property", L"Value"},
         "s72\tl0",
         "Property",
         {{L"ALLUSERS", L"1"},
          {L"ARPNOMODIFY", L"1"},
          {L"Manufacturer", L"Orvandale"},
          {L"ProductLanguage", L"1041"},
          {L"ProductCode", NameBasedGuid("ProductCode " + code + " " + version)},
          {L"ProductName",
           L"Orvandale 学習ファイル「" + content.title + L"」(" + content.code + L")"},
          {L"ProductVersion", content.version},
          {L"UpgradeCode", upgradeCode},
          {L"SecureCustomProperties",
           L"WIX_DOWNGRADE_DETECTED;WIX_UPGRADE_DETECTED;ORVANDALEDIR;ORVANDALELOG"}}},
        {"Directory",
         {L"Directory", L"Directory_Parent", L"DefaultDir"},
         "s72\tS72\tl255",
         "Directory",
         {{L"TARGETDIR", Null, L"SourceDir"},
          {L"ProgramFilesFolder", L"TARGETDIR", L"."},
          {L"LEARNINGFILESFOLDER", L"ProgramFilesFolder", L"Orvandale Learning Files"},
          {L"INSTALLFOLDER", L"LEARNINGFILESFOLDER", content.code}}},
        // The folder that the learning files' folders share is the installation's too, so that
        // uninstalling the last of them removes it.
        {"Component",
         {L"Component", L"ComponentId", L"Directory_", L"Attributes", L"Condition", L"KeyPath"},
         "s72\tS38\ts72\ti2\tS255\tS72",
         "Component",
         {{L"LearningFilesFolder", NameBasedGuid("Folder component " + code),
           L"LEARNINGFILESFOLDER", 0, Null, Null},
          {L"Installer", NameBasedGuid("Component " + code), L"INSTALLFOLDER", 0, Null,
           L"Program"}}},
        {"CreateFolder",
         {L"Directory_", L"Component_"},
         "s72\ts72",
         "Directory_\tComponent_",
         {{L"LEARNINGFILESFOLDER", L"LearningFilesFolder"}}},
        {"Feature",
         {L"Feature", L"Feature_Parent", L"Title", L"Description", L"Display", L"Level",
          L"Directory_", L"Attributes"},
         "s38\tS38\tL64\tL255\tI2\ti2\tS72\ti2",
         "Feature",
         {{L"LearningFile", Null, Null, Null, 2, 1, Null, 0}}},
        {"FeatureComponents",
         {L"Feature_", L"Component_"},
         "s38\ts72",
         "Feature_\tComponent_",
         {{L"LearningFile", L"LearningFilesFolder"}, {L"LearningFile", L"Installer"}}},
        // Vital files (512), compressed in the cabinet, named there by their keys.
        {"File",
         {L"File", L"Component_", L"FileName", L"FileSize", L"Version", L"Language", L"Attributes",
          L"Sequence"},
         "s72\ts72\tl255\ti4\tS72\tS20\tI2\ti4",
         "File",
         {{L"Program", L"Installer", L"Orvandale_FileInstaller.exe", SizeOf(content.program), Null,
           Null, 512, 1},
          {L"Marker", L"Installer", marker, SizeOf(content.marker), Null, Null, 512, 2}}},
        {"MsiFileHash",
         {L"File_", L"Options", L"HashPart1", L"HashPart2", L"HashPart3", L"HashPart4"},
         "s72\ti2\ti4\ti4\ti4\ti4",
         "File_",
         {FileHashRow(L"Program", content.program), FileHashRow(L"Marker", content.marker)}},
        // The program's log goes beside it; uninstalling removes it.
        {"RemoveFile",
         {L"FileKey", L"Component_", L"FileName", L"DirProperty", L"InstallMode"},
         "s72\ts72\tL255\ts72\ti2",
         "FileKey",
         {{L"ProgramLog", L"Installer", L"install.log", L"INSTALLFOLDER", 2}}},
        {"Media",
         {L"DiskId", L"LastSequence", L"DiskPrompt", L"Cabinet", L"VolumeLabel", L"Source"},
         "i2\ti4\tL64\tS255\tS32\tS72",
         "DiskId",
         {{1, 2, Null, L"#files.cab", Null, Null}}},
        {"Binary",
         {L"Name", L"Data"},
         "s72\tv0",
         "Name",
         {{L"RunInstallerDll", TStreamFrom{content.actionDll}}}},
        // The program's log goes beside it unless ORVANDALELOG names another file (51: a
        // property set from a formatted text); RunInstaller reads the installed program, then
        // /dir= and /log=; RunInstaller runs the DLL's entry (1) deferred (0x400) and not
        // impersonating (0x800), its result checked.
        {"CustomAction",
         {L"Action", L"Type", L"Source", L"Target", L"ExtendedType"},
         "s72\ti2\tS72\tS255\tI4",
         "Action",
         {{L"SetDefaultLog", 51, L"ORVANDALELOG", L"[INSTALLFOLDER]install.log", Null},
          {L"SetRunInstallerData", 51, L"RunInstaller", L"[#Program]|[ORVANDALEDIR]|[ORVANDALELOG]",
           Null},
          {L"RunInstaller", 3073, L"RunInstallerDll", L"RunInstaller", Null}}},
        // A newer version is found and replaces this one (1: only a lower version's), an older
        // one is refused (2: versions from this one on, found by FindRelatedProducts).
        {"Upgrade",
         {L"UpgradeCode", L"VersionMin", L"VersionMax", L"Language", L"Attributes", L"Remove",
          L"ActionProperty"},
         "s38\tS20\tS20\tS255\ti4\tS255\ts72",
         "UpgradeCode\tVersionMin\tVersionMax\tLanguage\tAttributes",
         {{upgradeCode, Null, content.version, Null, 1, Null, L"WIX_UPGRADE_DETECTED"},
          {upgradeCode, content.version, Null, Null, 2, Null, L"WIX_DOWNGRADE_DETECTED"}}},
        {"LaunchCondition",
         {L"Condition", L"Description"},
         "s255\tl255",
         "Condition",
         {{L"NOT WIX_DOWNGRADE_DETECTED",
           L"この学習ファイルの新しい版がインストールされています。"}}},
        {"InstallExecuteSequence", sequence, "s72\tS255\tI2", "Action",
         [] {
             std::vector<TRow> rows = Sequence({{"FindRelatedProducts", 25},
                                                {"LaunchConditions", 100},
                                                {"ValidateProductID", 700},
                                                {"CostInitialize", 800},
                                                {"FileCost", 900},
                                                {"CostFinalize", 1000},
                                                {"MigrateFeatureStates", 1200},
                                                {"InstallValidate", 1400},
                                                {"RemoveExistingProducts", 1401},
                                                {"InstallInitialize", 1500},
                                                {"ProcessComponents", 1600},
                                                {"UnpublishFeatures", 1800},
                                                {"RemoveFiles", 3500},
                                                {"RemoveFolders", 3600},
                                                {"CreateFolders", 3700},
                                                {"InstallFiles", 4000},
                                                {"RegisterUser", 6000},
                                                {"RegisterProduct", 6100},
                                                {"PublishFeatures", 6300},
                                                {"PublishProduct", 6400},
                                                {"InstallFinalize", 6600}});
             rows.push_back({L"SetDefaultLog", L"NOT ORVANDALELOG", 1001});
             rows.push_back({L"SetRunInstallerData", L"NOT REMOVE", 6401});
             rows.push_back({L"RunInstaller", L"NOT REMOVE", 6402});
             return rows;
         }()},
        {"InstallUISequence", sequence, "s72\tS255\tI2", "Action",
         Sequence({{"FindRelatedProducts", 25},
                   {"LaunchConditions", 100},
                   {"ValidateProductID", 700},
                   {"CostInitialize", 800},
                   {"FileCost", 900},
                   {"CostFinalize", 1000},
                   {"MigrateFeatureStates", 1200},
                   {"ExecuteAction", 1300}})},
        {"AdminExecuteSequence", sequence, "s72\tS255\tI2", "Action",
         Sequence({{"CostInitialize", 800},
                   {"FileCost", 900},
                   {"CostFinalize", 1000},
                   {"InstallValidate", 1400},
                   {"InstallInitialize", 1500},
                   {"InstallAdminPackage", 3900},
                   {"InstallFiles", 4000},
                   {"InstallFinalize", 6600}})},
        {"AdminUISequence", sequence, "s72\tS255\tI2", "Action",
         Sequence({{"CostInitialize", 800},
                   {"FileCost", 900},
                   {"CostFinalize", 1000},
                   {"ExecuteAction", 1300}})},
        {"AdvtExecuteSequence", sequence, "s72\tS255\tI2", "Action",
         Sequence({{"CostInitialize", 800},
                   {"CostFinalize", 1000},
                   {"InstallValidate", 1400},
                   {"InstallInitialize", 1500},
                   {"PublishFeatures", 6300},
                   {"PublishProduct", 6400},
                   {"InstallFinalize", 6600}})},
    };
}

std::vector<TSummaryValue> Summary(const TMsiContent& content) {
    return {
        {1, 932},                                        // code page
        {2, std::wstring(L"Installation Database")},     // title
        {3, L"Orvandale learning file " + content.code}, // subject
        {4, std::wstring(L"Orvandale")},                 // author
        {5, std::wstring(L"Installer")},                 // keywords
        {6, L"Switches the learning file " + content.code + L" on in Orvandale's list"},
        {7, std::wstring(L"Intel;1041")},         // 32-bit, Japanese
        {9, PackageCode()},                       // the package code
        {12, true},                               // made now
        {13, true},                               // saved now
        {14, 500},                                // Windows Installer 5.0
        {15, 2},                                  // compressed files
        {18, std::wstring(L"Orvandale_Package")}, // the program that made it
        {19, 2},                                  // opened read-only, as advised
    };
}

} // namespace

void MakeMsi(const std::wstring& path, const TMsiContent& content) {
    const std::string cabinet = "files.cab";
    MakeCabinet(content.work, cabinet, {{content.program, "Program"}, {content.marker, "Marker"}});
    std::vector<TTable> tables = Tables(content);
    TMsiDatabase database(path, content.work);
    // The code page first, so that the texts after it are stored in code page 932, in which
    // Windows reads them.
    database.Import("codepage.idt", "\r\n\r\n932\t_ForceCodepage\r\n");
    for (const TTable& table : tables) {
        database.Import(std::string(table.name) + ".idt", IdtHeader(table));
        for (const TRow& row : table.rows) {
            database.Insert(Text(table.name), table.columns, row);
        }
    }
    database.Insert(
        L"_Streams", {L"Name", L"Data"},
        {Text(cabinet.c_str()), TStreamFrom{content.work + L"\\" + Text(cabinet.c_str())}});
    database.SetSummary(Summary(content));
    database.Commit();
}

} // namespace package
