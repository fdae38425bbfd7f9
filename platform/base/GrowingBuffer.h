#pragma once

#include <cstddef>
#include <string>

namespace platform {

// A text of a length not known in advance, from an API that writes it into a buffer:
// read(buffer, size) writes into buffer's size characters and returns the text's length when
// the text fitted, or a number not below size when it did not: the size the API asks for, or
// size itself when it does not say. The buffer then grows to that size (twice its size, for
// size itself) and read runs again. Each caller's read says what "fitted" means for its API.
template <class Read> std::wstring ReadIntoGrowingBuffer(std::size_t size, Read read) {
    std::wstring text(size, L'\0');
    for (;;) {
        const std::size_t length = read(text.data(), text.size());
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.assign(length > text.size() ? length : text.size() * 2, L'\0');
    }
}

} // namespace platform
