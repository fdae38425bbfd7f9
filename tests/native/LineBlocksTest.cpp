#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LineBlocks.h"
#include "core/Lines.h"

namespace {

using core::blocks::BlockSize;
using core::blocks::Scanner;

struct NamedScanner {
    const char* name;
    const Scanner* scanner;
};

bool IsBreak(char c) {
    return c == '\r' || c == '\n';
}

// The texts the scans are held to: a filler of ordinary bytes, long enough for several blocks,
// with a few bytes put in at every place in and around the first blocks.
std::vector<std::string> Texts(const std::vector<std::string>& insertions) {
    std::vector<std::string> texts;
    for (const std::string& inserted : insertions) {
        for (size_t at = 0; at < 3 * BlockSize + 2; ++at) {
            for (size_t size : {at + inserted.size(), 2 * BlockSize + 5, 4 * BlockSize}) {
                std::string text(std::max(size, at + inserted.size()), 'x');
                text.replace(at, inserted.size(), inserted);
                texts.push_back(text);
            }
        }
    }
    return texts;
}

// Byte by byte: whether text[begin, begin + 16) holds a lone CR or LF.
bool BlockHoldsLoneBreak(const std::string& text, size_t begin) {
    for (size_t at = begin; at < begin + BlockSize; ++at) {
        const bool loneLf = text[at] == '\n' && (at == 0 || text[at - 1] != '\r');
        const bool loneCr = text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n');
        if (loneLf || loneCr) {
            return true;
        }
    }
    return false;
}

// Byte by byte: a bit for each line of 2 or 3 bytes that starts in text[begin, begin + 16).
uint32_t ShortLineStartsIn(const std::string& text, size_t begin) {
    uint32_t starts = 0;
    for (size_t at = begin; at < begin + BlockSize; ++at) {
        if (IsBreak(text[at]) || (at > 0 && !IsBreak(text[at - 1]))) {
            continue;
        }
        size_t end = at;
        while (end < text.size() && !IsBreak(text[end])) {
            ++end;
        }
        if (end < text.size() && (end - at == 2 || end - at == 3)) {
            starts |= uint32_t{1} << (at - begin);
        }
    }
    return starts;
}

class LineBlocksTest : public testing::TestWithParam<NamedScanner> {
protected:
    const Scanner& scanner() const { return *GetParam().scanner; }
};

TEST_P(LineBlocksTest, FindsANulInTheWholeBlocksOnly) {
    for (const std::string& text : Texts({std::string(1, '\0'), "\r\n", "\x80\xFF"})) {
        const size_t inBlocks = text.size() - text.size() % BlockSize;
        const bool expected = text.substr(0, inBlocks).find('\0') != std::string::npos;
        EXPECT_EQ(scanner().nulInBlocks(text.data(), text.size()), expected)
            << testing::PrintToString(text);
    }
}

TEST_P(LineBlocksTest, StopsAtTheFirstBlockWithALoneLineBreak) {
    for (const std::string& text :
         Texts({"\r\n", "\n", "\r", "\n\r", "\r\r\n", "\r\n\r\n", "\0"})) {
        for (size_t from : {size_t{0}, size_t{1}, size_t{7}, BlockSize}) {
            size_t expected = from;
            while (expected + BlockSize <= text.size() && !BlockHoldsLoneBreak(text, expected)) {
                expected += BlockSize;
            }
            EXPECT_EQ(scanner().notAllCrLf(text.data(), text.size(), from), expected)
                << testing::PrintToString(text) << " from " << from;
        }
    }
}

TEST_P(LineBlocksTest, StopsAtTheFirstBlockWhereAShortLineStarts) {
    for (const std::string& text : Texts({"\r\nTT\r\n", "\nab\n", "\rabc\r", "\r\nabcd\r\n", "\n\r",
                                          "\r\nT\r\n", "a\r\nb", "\r\n\r\nDT"})) {
        for (size_t from : {size_t{0}, size_t{3}, BlockSize + 1}) {
            size_t expected = from;
            uint32_t expectedStarts = 0;
            for (; expected + 2 * BlockSize <= text.size(); expected += BlockSize) {
                expectedStarts = ShortLineStartsIn(text, expected);
                if (expectedStarts != 0) {
                    break;
                }
            }
            uint32_t starts = 0xDEAD;
            EXPECT_EQ(scanner().shortLines(text.data(), text.size(), from, starts), expected)
                << testing::PrintToString(text) << " from " << from;
            EXPECT_EQ(starts, expectedStarts) << testing::PrintToString(text) << " from " << from;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scanners, LineBlocksTest,
                         testing::Values(NamedScanner{"Bytewise", &core::blocks::BytewiseScanner},
                                         NamedScanner{"Sse2", &core::blocks::Sse2Scanner}),
                         [](const auto& info) { return info.param.name; });

bool IsCodeTT(std::string_view line) {
    return line == "TT" || line == "tt";
}

// Line by line, as LineAt splits a text.
size_t FirstLineThatIsTT(std::string_view text, size_t from) {
    for (size_t begin = from; begin < text.size();) {
        const core::LineSpan line = core::LineAt(text, begin);
        if (IsCodeTT(text.substr(line.begin, line.end - line.begin))) {
            return begin;
        }
        begin = line.next;
    }
    return text.size();
}

// The line is found wherever it starts against the blocks, after whatever line break, and
// neither a longer line that starts with it nor one of it in a longer one is taken for it.
TEST(FindShortLineTest, FindsTheFirstMatchingLineWhereverItFalls) {
    const std::vector<std::string> insertions = {
        "\r\nTT\r\n", "\nTT\n",     "\rtt\r",       "\r\nTTT\r\n",   "\r\nxTT\r\n",
        "\r\nTT",     "\n\rTT\r\n", "\r\n\r\nTT\n", "\r\nT\r\nTT\r", "\r\nTTx\r\nTT\r\n",
    };
    for (const std::string& text : Texts(insertions)) {
        for (size_t from = 0; from < text.size(); from = core::LineAt(text, from).next) {
            ASSERT_EQ(core::FindShortLine(text, from, IsCodeTT), FirstLineThatIsTT(text, from))
                << testing::PrintToString(text) << " from " << from;
        }
    }
}

} // namespace
