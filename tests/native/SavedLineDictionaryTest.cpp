#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/SavedLine.h"
#include "tests/native/Conversion.h"

// How every word of a Japanese dictionary, Debian's mecab-ipadic (EUC-JP CSV files, one word at
// the start of each line), is read back when saved in Shift-JIS and in UTF-8 without a byte
// order mark, and made-up titles of its words.

namespace {

// Every word of the dictionary, once, in UTF-8.
std::vector<std::string> DictionaryWords() {
    const std::filesystem::path folder = ORVANDALE_DICTIONARY_FOLDER;
    if (!std::filesystem::is_directory(folder)) {
        throw std::runtime_error(folder.string() + " is missing: the set-up installs it with the "
                                                   "Debian package mecab-ipadic");
    }
    const tests::Conversion utf8FromEucJp("UTF-8", "EUC-JP");
    std::vector<std::string> words;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".csv") {
            continue;
        }
        std::ifstream file(entry.path(), std::ios::binary);
        std::string eucJp(std::filesystem::file_size(entry.path()), '\0');
        file.read(eucJp.data(), static_cast<std::streamsize>(eucJp.size()));
        const std::optional<std::string> text = utf8FromEucJp(eucJp);
        if (!text) {
            throw std::runtime_error(entry.path().string() + " is no EUC-JP");
        }
        // Each line: the word, a comma, what the dictionary says of it.
        for (size_t at = 0; at < text->size();) {
            const size_t end = std::min(text->find('\n', at), text->size());
            words.push_back(text->substr(at, std::min(text->find(',', at), end) - at));
            at = end + 1;
        }
    }
    std::ranges::sort(words);
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

bool HoldsBeyondAscii(const std::string& text) {
    return std::ranges::any_of(text,
                               [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

// Whether a UTF-8 text has the shape whose Shift-JIS reading the installer takes: a character
// of three bytes right before an ASCII letter or one of @[\]^_`{|}~.
bool ThreeBytesBeforeALetter(const std::string& text) {
    for (size_t at = 0; at + 3 < text.size(); ++at) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const auto after = static_cast<unsigned char>(text[at + 3]);
        if (lead >= 0xE0 && lead <= 0xEF && after >= 0x40 && after <= 0x7E) {
            return true;
        }
    }
    return false;
}

// What was read back in the other encoding than the one it was saved in.
class TReadBack {
public:
    // Saves text, given in UTF-8 with a character beyond ASCII, in UTF-8 and in Shift-JIS (where
    // Shift-JIS writes it), and reads each back. Whether UTF-8 read it as Shift-JIS.
    bool Read(const std::string& text) {
        const bool utf8Misread = core::SavedFirstLine(text).encoding != core::TLineEncoding::Utf8;
        if (utf8Misread) {
            utf8ReadAsShiftJis.push_back(text);
        }
        const std::optional<std::string> shiftJis = shiftJisFromUtf8_(text);
        if (!shiftJis) {
            ++notShiftJis;
        } else if (!core::ReadBackAsShiftJis(*shiftJis)) {
            shiftJisReadAsUtf8.push_back(text);
        }
        return utf8Misread;
    }

    // Prints the counts after what was read, then the texts.
    void Print(const std::string& read) const {
        std::cout << read << ", " << notShiftJis
                  << " that Shift-JIS cannot write; read back in the other encoding: "
                  << shiftJisReadAsUtf8.size() << " saved in Shift-JIS, "
                  << utf8ReadAsShiftJis.size() << " saved in UTF-8\n";
        for (const std::string& text : shiftJisReadAsUtf8) {
            std::cout << "  Shift-JIS read as UTF-8: " << text << "\n";
        }
        for (const std::string& text : utf8ReadAsShiftJis) {
            std::cout << "  UTF-8 read as Shift-JIS: " << text << "\n";
        }
    }

    std::vector<std::string> shiftJisReadAsUtf8;
    std::vector<std::string> utf8ReadAsShiftJis;
    size_t notShiftJis = 0;

private:
    const tests::Conversion shiftJisFromUtf8_{"CP932", "UTF-8"};
};

class SavedLineDictionaryTest : public testing::Test {
protected:
    static void SetUpTestSuite() { words_ = new std::vector<std::string>(DictionaryWords()); }
    static void TearDownTestSuite() {
        delete words_;
        words_ = nullptr;
    }

    static const std::vector<std::string>& Words() { return *words_; }

private:
    static std::vector<std::string>* words_;
};

std::vector<std::string>* SavedLineDictionaryTest::words_ = nullptr;

TEST_F(SavedLineDictionaryTest, EveryWordReadsBackInTheEncodingItWasSavedIn) {
    ASSERT_GT(Words().size(), 300000u);
    size_t ascii = 0;
    TReadBack readBack;
    for (const std::string& word : Words()) {
        if (HoldsBeyondAscii(word)) {
            readBack.Read(word);
        } else {
            ++ascii;
        }
    }
    readBack.Print(std::to_string(Words().size()) + " words, " + std::to_string(ascii) +
                   " of them ASCII alone");
    EXPECT_TRUE(readBack.shiftJisReadAsUtf8.empty());
    EXPECT_TRUE(readBack.utf8ReadAsShiftJis.empty());
}

// Titles of one to four words, with or without spaces between them, half of them with an
// ASCII word ("TOEIC", "2000", ...) somewhere, from a fixed seed. In UTF-8, only the shape
// that the installer gives up may read as Shift-JIS.
TEST_F(SavedLineDictionaryTest, MadeUpTitlesReadBackInTheEncodingTheyWereSavedIn) {
    const std::vector<std::string> asciiWords = {"TOEIC", "2000", "DS", "Q&A", "Vol.2", "A", "x"};
    std::mt19937 random(37);
    const auto pick = [&random](size_t count) { return static_cast<size_t>(random() % count); };
    constexpr size_t titles = 200000;
    size_t threeBytesBeforeALetter = 0;
    TReadBack readBack;
    for (size_t made = 0; made < titles; ++made) {
        std::vector<std::string> parts(1 + pick(4));
        for (std::string& part : parts) {
            part = Words()[pick(Words().size())];
        }
        if (pick(2) == 0) {
            parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(pick(parts.size() + 1)),
                         asciiWords[pick(asciiWords.size())]);
        }
        const std::string between = pick(2) == 0 ? "" : " ";
        std::string title = parts.front();
        for (size_t part = 1; part < parts.size(); ++part) {
            title += between + parts[part];
        }
        if (!HoldsBeyondAscii(title)) {
            continue;
        }
        const bool givenUp = ThreeBytesBeforeALetter(title);
        threeBytesBeforeALetter += givenUp ? 1 : 0;
        if (readBack.Read(title)) {
            EXPECT_TRUE(givenUp) << title << " in UTF-8 is read as Shift-JIS";
        }
    }
    readBack.Print(std::to_string(titles) + " made-up titles, " +
                   std::to_string(threeBytesBeforeALetter) +
                   " with a character of three UTF-8 bytes right before an ASCII letter");
    EXPECT_TRUE(readBack.shiftJisReadAsUtf8.empty());
}

} // namespace
