// How the C++ library reports a misuse of its containers: a position past a string's end, a
// length no string can hold, a null pointer given as a string.
//
// The library's own versions of these functions, all in one object of the library, throw the
// standard exception classes (std::length_error and the like). The library keeps those classes'
// messages in its old string type, so a program that uses any string at all carries both of the
// library's string types, their exception classes and std::random_device (some 80 KB). The
// program and its tests catch these failures only as std::exception and show what(), so a plain
// exception with the library's text serves the same. The other failures keep their own classes.
//
// All of that object's functions are defined here, so the linker never takes it; should a later
// library add one that a program uses, the link fails on the duplicates rather than carry both.
#include <exception>
#include <new>
#include <string>
#include <typeinfo>

#if defined(__GLIBCXX__)

namespace {

// A misuse the library found, with the library's own text (a format's text is kept unfilled).
class LibraryFault : public std::exception {
public:
    explicit LibraryFault(const char* what) : what_(what) {}
    const char* what() const noexcept override { return what_; }

private:
    const char* what_;
};

} // namespace

namespace std {

void __throw_bad_exception() {
    throw bad_exception();
}

void __throw_bad_alloc() {
    throw bad_alloc();
}

void __throw_bad_array_new_length() {
    throw bad_array_new_length();
}

void __throw_bad_cast() {
    throw bad_cast();
}

void __throw_bad_typeid() {
    throw bad_typeid();
}

void __throw_logic_error(const char* what) {
    throw LibraryFault(what);
}

void __throw_domain_error(const char* what) {
    throw LibraryFault(what);
}

void __throw_invalid_argument(const char* what) {
    throw LibraryFault(what);
}

void __throw_length_error(const char* what) {
    throw LibraryFault(what);
}

void __throw_out_of_range(const char* what) {
    throw LibraryFault(what);
}

void __throw_out_of_range_fmt(const char* format, ...) {
    throw LibraryFault(format);
}

void __throw_runtime_error(const char* what) {
    throw LibraryFault(what);
}

void __throw_range_error(const char* what) {
    throw LibraryFault(what);
}

void __throw_overflow_error(const char* what) {
    throw LibraryFault(what);
}

void __throw_underflow_error(const char* what) {
    throw LibraryFault(what);
}

} // namespace std
#endif
