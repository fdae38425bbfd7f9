#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace e2e {

// Another program at the list, as a scanner or an indexer is: it opens the list for reading
// whenever it can (sharing it with all, as they do), holds it for 50 ms, lets it go for 20 ms,
// and so on until it ends; while the list cannot be opened, it tries again every millisecond.
// Runs in a thread of the driver, another process than the installer's.
class ListReader {
public:
    explicit ListReader(const std::wstring& listPath);
    ~ListReader();
    ListReader(const ListReader&) = delete;
    ListReader& operator=(const ListReader&) = delete;

    // How many times it has opened the list so far.
    int Opens() const { return opens_; }

private:
    void Run();

    std::wstring listPath_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> opens_ = 0;
    std::thread thread_;
};

} // namespace e2e
