#include "tests/e2e/driver/Accessibility.h"

#include <oleacc.h>

#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/WindowQueries.h"

namespace e2e {

namespace {

// IAccessible's interface id, {618736E0-3C3D-11CF-810C-00AA00389B71}. MinGW-w64's oleacc
// import library also names IID_IAccessible, but links it to the bytes of an import thunk.
constexpr GUID AccessibleInterface{
    0x618736E0, 0x3C3D, 0x11CF, {0x81, 0x0C, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71}};

// COM on this thread while it lives.
class ComSession {
public:
    ComSession() : initialised_(SUCCEEDED(CoInitialize(nullptr))) {}
    ~ComSession() {
        if (initialised_) {
            CoUninitialize();
        }
    }
    ComSession(const ComSession&) = delete;
    ComSession& operator=(const ComSession&) = delete;

private:
    bool initialised_;
};

} // namespace

std::wstring AccessibleName(HWND control) {
    const ComSession com;
    IAccessible* object = nullptr;
    const HRESULT found =
        AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), AccessibleInterface,
                                   reinterpret_cast<void**>(&object));
    Expect(SUCCEEDED(found) && object != nullptr,
           "an accessible object for " + Quoted(WindowText(control)));
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    const HRESULT named = object->get_accName(self, &text);
    object->Release();
    const std::wstring name = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    Expect(SUCCEEDED(named), "the accessible name of " + Quoted(WindowText(control)));
    return name;
}

} // namespace e2e
