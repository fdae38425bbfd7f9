#pragma once

#include <exception>
#include <string>

namespace package {

// The languages the package command speaks: Japanese where the user's Windows shows Japanese,
// English elsewhere.
enum class TLanguage { English, Japanese };

// One thing the command tells its user, in both of its languages.
struct TText {
    std::wstring english;
    std::wstring japanese;

    const std::wstring& In(TLanguage language) const {
        return language == TLanguage::Japanese ? japanese : english;
    }
};

// A refusal or a failure: what the user reads, after which the command has made nothing.
class TRefusal : public std::exception {
public:
    explicit TRefusal(TText text) : text_(std::move(text)) {}
    const char* what() const noexcept override { return "the package was refused"; }
    const TText& Text() const { return text_; }

private:
    TText text_;
};

} // namespace package
