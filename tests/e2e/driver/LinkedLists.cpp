/*
 * Keeps a table of four ways to reach the list through a link, each with the error text that
 * refuses it. A put function takes a stage that already holds the list and UserDirectory.txt,
 * writes the real file aside where needed and links the old path to it. UnlinkList then brings the
 * same stage back to plain files, so the next way can start from it.
 */
#include "tests/e2e/driver/LinkedLists.h"

#include "platform/text/Encoding.h"
#include "tests/e2e/driver/Files.h"
#include "tests/e2e/driver/Lists.h"
#include "tests/e2e/driver/Stage.h"

namespace e2e {

namespace {

// Where links lead: a folder of the stage's that no path of the installer names.
std::wstring Elsewhere() {
    return Stage::Root + L"\\elsewhere";
}

std::wstring SecondName() {
    return Stage::Root + L"\\second name.txt";
}

std::string ShiftJis(const std::wstring& text) {
    return platform::ShiftJisFromWide(text);
}

std::string LeadsTo(const std::wstring& path, const std::wstring& target) {
    return ShiftJis(path) + " leads to " + ShiftJis(target) +
           " through a link; an elevated installer follows no links";
}

std::wstring PutElsewhere(const std::wstring& name, const std::string& content) {
    MakeFolders(Elsewhere());
    WriteBytes(Elsewhere() + L"\\" + name, content);
    return Elsewhere() + L"\\" + name;
}

} // namespace

const std::vector<LinkedList>& LinkedLists() {
    static const std::vector<LinkedList> ways = {
        {"the list is a symbolic link",
         [](Stage& stage) {
             const std::wstring real = PutElsewhere(L"FileInfo_PC.txt", TypicalList);
             // The list's path must be free before the link can take it.
             RemoveTree(stage.WideListPath());
             stage.PutLink(stage.WideListPath(), real);
             return real;
         },
         [](const Stage& stage) {
             return LeadsTo(stage.WideListPath(), Elsewhere() + L"\\FileInfo_PC.txt");
         }},
        // As a junction would be on Windows.
        {"the list's folder is a symbolic link",
         [](Stage& stage) {
             const std::wstring real = PutElsewhere(L"FileInfo_PC.txt", TypicalList);
             RemoveTree(FolderOf(stage.WideListPath()));
             // The link is one level above the list, yet the list's own path still ends at the
             // file in Elsewhere(), so the refusal reads the same as for a linked list.
             stage.PutLink(FolderOf(stage.WideListPath()), Elsewhere());
             return real;
         },
         [](const Stage& stage) {
             return LeadsTo(stage.WideListPath(), Elsewhere() + L"\\FileInfo_PC.txt");
         }},
        {"the list has a second name",
         [](Stage& stage) {
             support::MakeHardLink(SecondName(), stage.WideListPath());
             // Both names belong to one file, so the list's path is still the real one.
             return stage.WideListPath();
         },
         [](const Stage& stage) {
             return stage.ListPath() + " has 2 names (hard links); an elevated installer opens "
                                       "no file with other names";
         }},
        {"UserDirectory.txt is a symbolic link",
         [](Stage& stage) {
             const std::wstring real =
                 PutElsewhere(L"UserDirectory.txt", stage.DataFolder() + "\r\n");
             RemoveTree(Stage::DefaultUserDirectoryFile);
             stage.PutLink(Stage::DefaultUserDirectoryFile, real);
             return stage.WideListPath();
         },
         [](const Stage&) {
             return LeadsTo(Stage::DefaultUserDirectoryFile, Elsewhere() + L"\\UserDirectory.txt");
         }},
    };
    return ways;
}

void UnlinkList(Stage& stage) {
    // Links go first: with the folder still a link, PutList would write into the linked folder
    // instead of a real one. Removing the second name leaves the list's file under its own name.
    stage.RemoveLinks();
    RemoveTree(Elsewhere());
    RemoveTree(SecondName());
    MakeFolders(FolderOf(stage.WideListPath()));
    stage.PutList(TypicalList);
    stage.PutDefaultUserDirectory();
}

} // namespace e2e
