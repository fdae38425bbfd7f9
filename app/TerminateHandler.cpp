// What the program does when an exception escapes every handler: it ends at once.
//
// The C++ library's default handler first writes the exception's type to standard error, which a
// windowed program does not have, and brings the library's name demangler (some 45 KB) into the
// program for it. The program catches and shows every exception it raises; this handler is left
// for a fault, where ending at once is all that can be done.
#include <cstdlib>
#include <exception>

#if defined(__GLIBCXX__)
namespace __gnu_cxx {
void __verbose_terminate_handler() {
    std::abort();
}
} // namespace __gnu_cxx
#endif
