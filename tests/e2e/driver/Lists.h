#pragma once

#include <string>

namespace e2e {

// A list of learning files as Orvandale keeps it, with TT among other entries, and the same
// list after TT is installed: its Version value "10", its OnOff value "ON".
inline const std::string TypicalList =
    "[FileInfo]\r\n"
    "TJ\r\nVersion\r\n3\r\nOnOff\r\nOFF\r\n"
    "TT\r\nName\r\n表計算ソフト入門\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n"
    "DT\r\nVersion\r\n2\r\nOnOff\r\nOFF\r\n";
inline const std::string TypicalListInstalled =
    "[FileInfo]\r\n"
    "TJ\r\nVersion\r\n3\r\nOnOff\r\nOFF\r\n"
    "TT\r\nName\r\n表計算ソフト入門\r\nVersion\r\n10\r\nOnOff\r\nON\r\n"
    "DT\r\nVersion\r\n2\r\nOnOff\r\nOFF\r\n";

// Fails unless the list's folder holds the list alone: no file of a half-done save is left.
void ExpectOnlyTheList(const std::wstring& listPath);

} // namespace e2e
