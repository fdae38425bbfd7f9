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

const std::vector<std::string> LineBreaks = {"\r\n",   "\n",       "\r",     "\n\r",
                                             "\r\r\n", "\r\n\r\n", "\r\n\n", std::string(1, '\0')};

// Byte by byte: whether text[begin, begin + 16) holds an LF whose byte before is no CR, or the
// byte after a CR that is no LF; the byte before from is taken for no CR.
bool BlockHoldsUnpairedBreak(const std::string& text, size_t from, size_t begin) {
    for (size_t at = begin; at < begin + BlockSize; ++at) {
        const bool crBefore = at > from && text[at - 1] == '\r';
        if ((text[at] == '\n') != crBefore) {
            return true;
        }
    }
    return false;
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

TEST_P(LineBlocksTest, StopsAtTheFirstBlockWithAnUnpairedLineBreak) {
    for (const std::string& text : Texts(LineBreaks)) {
        for (size_t from : {size_t{0}, size_t{1}, size_t{7}, BlockSize, BlockSize + 1}) {
            size_t expected = from;
            while (expected + BlockSize <= text.size() &&
                   !BlockHoldsUnpairedBreak(text, from, expected)) {
                expected += BlockSize;
            }
            EXPECT_EQ(scanner().notAllCrLf(text.data(), text.size(), from), expected)
                << testing::PrintToString(text) << " from " << from;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scanners, LineBlocksTest,
                         testing::Values(NamedScanner{"Bytewise", &core::blocks::BytewiseScanner},
                                         NamedScanner{"Sse2", &core::blocks::Sse2Scanner}),
                         [](const auto& info) { return info.param.name; });

// Byte by byte: the text with every lone CR or LF made a CR LF.
std::string WithCrLfByBytes(const std::string& text) {
    std::string written;
    for (size_t at = 0; at < text.size(); ++at) {
        const bool loneLf = text[at] == '\n' && (at == 0 || text[at - 1] != '\r');
        const bool loneCr = text[at] == '\r' && (at + 1 == text.size() || text[at + 1] != '\n');
        written += loneLf || loneCr ? std::string("\r\n") : std::string(1, text[at]);
    }
    return written;
}

// Two line breaks, each at every place in and around the first blocks, in texts of CR LF lines:
// whatever the blocks show, each lone one is found, and nothing else.
TEST(WriteWithCrLfBlocksTest, MendsEveryLoneLineBreakWhereverTwoFall) {
    for (const std::string& first : LineBreaks) {
        for (const std::string& text : Texts(LineBreaks)) {
            for (size_t at = 0; at + first.size() <= text.size(); at += 5) {
                std::string mixed = text;
                mixed.replace(at, first.size(), first);
                std::string written;
                core::WriteWithCrLf(mixed, [&](std::string_view piece) { written += piece; });
                ASSERT_EQ(written, WithCrLfByBytes(mixed)) << testing::PrintToString(mixed);
            }
        }
    }
}

} // namespace
