#include "tests/e2e/driver/FailureCases.h"

#include <memory>

#include "platform/text/Encoding.h"
#include "tests/e2e/driver/Check.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/LinkedLists.h"
#include "tests/e2e/driver/Lists.h"
#include "tests/e2e/driver/Stage.h"
#include "tests/support/Utf8.h"

namespace e2e {

namespace {

using namespace std::string_literals;
using core::TFailure;

// The exit codes of a quiet install, as the administrators' guide gives them.
constexpr DWORD CannotRead = 4;
constexpr DWORD CannotWrite = 5;
constexpr DWORD Refused = 6;
constexpr DWORD Redirected = 10;
constexpr DWORD Busy = 1618;

void PutTypicalList(Stage& stage) {
    stage.PutList(TypicalList);
}

FailureCase ListFailure(std::string name, std::string list, std::string message,
                        TFailure failure = TFailure::DamagedList) {
    return {std::move(name),
            [list, message](Stage& stage) {
                stage.PutList(list);
                return message;
            },
            PutTypicalList, Refused, failure};
}

// An elevated installer (the driver's own rights under Wine) refuses the linked list, and
// changes nothing, where the link leads either.
FailureCase ElevatedFailure(const LinkedList& way) {
    const auto real = std::make_shared<std::wstring>();
    return {"elevated: " + way.name,
            [&way, real](Stage& stage) {
                *real = way.put(stage);
                return way.refusal(stage) + ".";
            },
            [real](Stage& stage) {
                ExpectBytes(ReadBytes(*real), TypicalList, "the file the link leads to");
                ExpectOnlyTheList(*real);
                UnlinkList(stage);
            },
            Redirected, TFailure::Redirected};
}

std::vector<FailureCase> AllFailureCases() {
    std::vector<FailureCase> failures = {
        {"the list is missing",
         [](Stage& stage) {
             RemoveTree(stage.WideListPath());
             return "Cannot open file " + stage.ListPath() + ".";
         },
         PutTypicalList, CannotRead, TFailure::DataMissing},
        {"UserDirectory.txt names a folder that is not there",
         [](Stage& stage) {
             const std::string missing = stage.DataFolder() + "\\ない";
             stage.PutDefaultUserDirectory(missing);
             return "Cannot open file " + missing + "\\FileInfo\\FileInfo_PC.txt.";
         },
         [](Stage& stage) { stage.PutDefaultUserDirectory(); }, CannotRead, TFailure::DataMissing},
        ListFailure("TT is not in the list", "TJ\r\nVersion\r\n1\r\nOnOff\r\nOFF\r\n",
                    "Learning file TT not found in list.", TFailure::NoEntry),
        ListFailure("no Version below TT", "Version\r\n1\r\nTT\r\nVersoin\r\n1\r\nOnOff\r\nOFF\r\n",
                    "List index out of bounds (7)"),
        // Version is set before OnOff is missed; nothing of it may reach the file.
        ListFailure("no value after OnOff", "TT\r\nVersion\r\n1\r\nOnOff",
                    "List index out of bounds (4)"),
        // A key of the next learning file's entry is not TT's: TJ's version stays 3.
        ListFailure("no Version in TT's entry, only in TJ's below",
                    "[FileInfo]\r\nTT\r\nOnOff\r\nOFF\r\nTJ\r\nVersion\r\n3\r\nOnOff\r\nON\r\n",
                    "List index out of bounds (9)"),
        ListFailure("no OnOff in TT's entry, only in ete's below",
                    "TT\r\nVersion\r\n1\r\nete\r\nVersion\r\n2\r\nOnOff\r\nOFF\r\n",
                    "List index out of bounds (8)"),
        {"a NUL byte in the list",
         [](Stage& stage) {
             stage.PutList("TT\r\nVersion\r\n1\0\r\nOnOff\r\nOFF\r\n"s);
             return "File " + stage.ListPath() + " holds a NUL byte.";
         },
         PutTypicalList, Refused, TFailure::DamagedList},
        {"the list is read-only",
         [](Stage& stage) {
             SetReadOnly(stage.WideListPath(), true);
             return "Cannot create file " + stage.ListPath() + ".";
         },
         [](Stage& stage) { SetReadOnly(stage.WideListPath(), false); }, CannotWrite,
         TFailure::NoRights},
        {"another program holds the list open",
         [](Stage& stage) {
             stage.Hold(stage.WideListPath(), FILE_SHARE_READ);
             return "Cannot create file " + stage.ListPath() + ".";
         },
         [](Stage& stage) { stage.Release(); }, Busy, TFailure::FileBusy},
        // As Orvandale may hold it: the same text as a missing list's, and another hint.
        {"another program has the list open for writing",
         [](Stage& stage) {
             stage.Hold(stage.WideListPath(), FILE_SHARE_READ | FILE_SHARE_WRITE,
                        GENERIC_READ | GENERIC_WRITE);
             return "Cannot open file " + stage.ListPath() + ".";
         },
         [](Stage& stage) { stage.Release(); }, Busy, TFailure::FileBusy},
        {"another program holds UserDirectory.txt open",
         [](Stage& stage) {
             stage.Hold(Stage::DefaultUserDirectoryFile, 0);
             return std::string("I/O error 32.");
         },
         [](Stage& stage) { stage.Release(); }, Busy, TFailure::FileBusy},
        // Notepad's "Unicode": Orvandale writes this file in Shift-JIS, and reads it so.
        {"UserDirectory.txt saved as UTF-16",
         [](Stage& stage) {
             stage.PutDefaultUserDirectoryBytes(
                 support::Utf16File(platform::WideFromShiftJis(Stage::DataFolder()) + L"\r\n"));
             return std::string("C:\\Program Files\\Orvandale\\UserDirectory.txt is saved as "
                                "UTF-16; save it as ANSI or UTF-8.");
         },
         [](Stage& stage) { stage.PutDefaultUserDirectory(); }, CannotRead,
         TFailure::UnreadableText},
        // Never a "?" in its place, which would name another folder: 설 is U+C124.
        {"UserDirectory.txt in UTF-8 names a folder that Shift-JIS cannot write",
         [](Stage& stage) {
             stage.PutDefaultUserDirectoryBytes(support::Utf8File(Stage::Root + L"\\설치\r\n"));
             return "The character U+C124 at position " + std::to_string(Stage::Root.size() + 2) +
                    " of the first line of C:\\Program Files\\Orvandale\\UserDirectory.txt "
                    "cannot be written in Shift-JIS.";
         },
         [](Stage& stage) { stage.PutDefaultUserDirectory(); }, CannotRead,
         TFailure::UnreadableText},
        {"the box's title follows the program's file name",
         [](Stage& stage) {
             RemoveTree(stage.WideListPath());
             return "Cannot open file " + stage.ListPath() + ".";
         },
         PutTypicalList, CannotRead, TFailure::DataMissing, L"SETUP_tt.v2.exe", "Setup_tt"},
        // A pipe's server could act as the installer if it were opened as a file.
        {"the list is a pipe",
         [](Stage& stage) {
             const std::string pipe = "\\\\.\\pipe\\orvandale-e2e";
             stage.ServePipe(platform::WideFromShiftJis(pipe) + L"\\FileInfo\\FileInfo_PC.txt");
             stage.PutDefaultUserDirectory(pipe);
             return pipe + "\\FileInfo\\FileInfo_PC.txt is not a file on a disk.";
         },
         [](Stage& stage) { stage.PutDefaultUserDirectory(); }, Redirected, TFailure::Other},
    };
    for (const LinkedList& way : LinkedLists()) {
        failures.push_back(ElevatedFailure(way));
    }
    return failures;
}

} // namespace

const std::vector<FailureCase>& FailureCases() {
    static const std::vector<FailureCase> failures = AllFailureCases();
    return failures;
}

} // namespace e2e
