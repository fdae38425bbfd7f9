#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// The learning file this copy of the installer installs.
struct TLearningFile {
    std::string Code;
    std::string Title;
};

// The learning files an installer can name, in the order their markers are looked for.
inline constexpr std::array<std::string_view, 4> LearningFileCodes{"TT", "TJ", "DT", "ETE"};

// "DBF_" + code + ".txt", the marker file that names the learning file.
std::string MarkerFileName(std::string_view code);

// The marker of code in installerFolder.
std::wstring MarkerPath(const std::wstring& installerFolder, std::string_view code);

// The code of the first marker that exists as a regular file in installerFolder, or nothing.
// Opens no file.
std::optional<std::string> IdentifyLearningFile(const std::wstring& installerFolder);

// The learning file's title: the first line of code's marker in installerFolder, saved in
// Shift-JIS, UTF-8 or UTF-16. Fails as ReadFirstLine does, with a TInstallerError whose failure
// is MarkerUnreadable, or UnreadableText for a character that Shift-JIS cannot write.
std::string ReadTitle(const std::wstring& installerFolder, std::string_view code);

// The window's prompt: "【 " + title + " 】 をインストールします".
std::string InstallPrompt(std::string_view title);
// How every prompt ends: " 】 をインストールします".
std::string_view InstallPromptEnding();

} // namespace core
