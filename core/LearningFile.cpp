#include "core/LearningFile.h"

namespace core {

namespace {

constexpr std::string_view PromptOpening = "【 ";
constexpr std::string_view PromptClosing = " 】 をインストールします";

} // namespace

std::string_view InstallPromptEnding() {
    return PromptClosing;
}

std::string MarkerFileName(std::string_view code) {
    return "DBF_" + std::string(code) + ".txt";
}

std::string InstallPrompt(std::string_view title) {
    std::string prompt;
    prompt.reserve(PromptOpening.size() + title.size() + PromptClosing.size());
    prompt.append(PromptOpening).append(title).append(PromptClosing);
    return prompt;
}

} // namespace core
