#include "bench/driver/TestList.h"

#include <algorithm>
#include <cstdio>

#include "bench/driver/Measure.h"

namespace bench {

namespace {

// Orvandale's entries: the learning file's code, then keys each followed by its value.
std::string Entry(const std::string& code, const std::string& name, const std::string& version,
                  const std::string& onOff) {
    return code + "\r\nName\r\n" + name + "\r\nVersion\r\n" + version + "\r\nOnOff\r\n" + onOff +
           "\r\n";
}

std::string NumberedEntry(size_t number) {
    char code[16];
    std::snprintf(code, sizeof code, "E%06zu", number);
    char name[64];
    std::snprintf(name, sizeof name, "英単語 基礎 第%zu巻", number);
    return Entry(code, name, std::to_string(number % 9 + 1), number % 3 == 0 ? "ON" : "OFF");
}

std::string Head(const std::string& version, const std::string& onOff) {
    return "[FileInfo]\r\n" + NumberedEntry(1) +
           Entry(TestList::Code, "表計算ソフト入門", version, onOff);
}

// Where actual first differs from the concatenation of first and second, or npos.
size_t FirstDifference(std::string_view actual, std::string_view first, std::string_view second) {
    const size_t inFirst = std::min(actual.size(), first.size());
    const auto firstEnd = std::mismatch(first.begin(), first.begin() + inFirst, actual.begin());
    if (firstEnd.first != first.begin() + inFirst || actual.size() < first.size()) {
        return static_cast<size_t>(firstEnd.second - actual.begin());
    }
    const std::string_view rest = actual.substr(first.size());
    const size_t inSecond = std::min(rest.size(), second.size());
    const auto secondEnd = std::mismatch(second.begin(), second.begin() + inSecond, rest.begin());
    const size_t at = first.size() + static_cast<size_t>(secondEnd.second - rest.begin());
    return at == actual.size() && actual.size() == first.size() + second.size()
               ? std::string_view::npos
               : at;
}

void ExpectSame(std::string_view actual, std::string_view first, std::string_view second,
                const std::string& what) {
    const size_t at = FirstDifference(actual, first, second);
    if (at != std::string_view::npos) {
        throw CannotMeasure("the list came out wrong: " + what + ", but byte " +
                            std::to_string(at) + " of " + std::to_string(actual.size()) +
                            " differs (expected " + std::to_string(first.size() + second.size()) +
                            " bytes)");
    }
}

} // namespace

const std::string TestList::Code = "TT";

TestList::TestList(size_t size) : original_(Head("1", "OFF")), installedHead_(Head("10", "ON")) {
    headSize_ = original_.size();
    original_.reserve(size + 128);
    for (size_t number = 2; original_.size() < size; ++number) {
        original_ += NumberedEntry(number);
    }
}

void TestList::ExpectInstalled(std::string_view actual) const {
    ExpectSame(actual, installedHead_, std::string_view(original_).substr(headSize_),
               "expected TT switched on and every other byte as before");
}

void TestList::ExpectUnchanged(std::string_view actual) const {
    ExpectSame(actual, original_, {}, "expected every byte as before");
}

} // namespace bench
