#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace bench {

// A list of learning files as Orvandale keeps it, of at least a given size: short CR LF lines,
// the entry of the learning file TT near the top, switched off, among entries of many others.
class TestList {
public:
    static const std::string Code;

    explicit TestList(size_t size);

    const std::string& Original() const { return original_; }
    size_t Size() const { return original_.size(); }

    // Fail with CannotMeasure, naming the first byte that differs, unless actual is the list
    // with TT switched on ("Version" 10, "OnOff" ON) and every other byte as before; or, for
    // ExpectUnchanged, the list as it was.
    void ExpectInstalled(std::string_view actual) const;
    void ExpectUnchanged(std::string_view actual) const;

private:
    std::string original_;
    // The list up to and including TT's values, as it is before and after installing TT.
    size_t headSize_ = 0;
    std::string installedHead_;
};

} // namespace bench
