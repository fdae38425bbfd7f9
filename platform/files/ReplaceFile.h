#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/base/Error.h"
#include "platform/base/FileHandle.h"
#include "platform/files/File.h"
#include "platform/files/LinkRule.h"
#include "platform/files/ReachedFile.h"

namespace platform {

// Writes all of data to file. Returns false, with the system's last error set, when the
// system refuses.
using WriteFunction = bool (*)(const FileHandle& file, std::string_view data);
bool WriteAll(const FileHandle& file, std::string_view data);

// Takes the pieces of a file's new content, in order.
using ContentSink = std::function<void(std::string_view)>;
// Gives a file's new content, piece by piece, to the sink it is called with.
using ContentSource = std::function<void(const ContentSink&)>;

// How a rename puts a file in the place of another.
enum class TRenameForm {
    Posix, // replacing the other while handles that share its deletion still hold it
           // (FileRenameInfoEx; Windows 10 1709 and later, on NTFS)
    Plain, // replacing the other once nothing holds it open (FileRenameInfo)
};

// Gives the open file the name target, a full Windows path, in place of the file that has it.
// Returns false, with the system's last error set, when the system refuses.
using RenameFunction = bool (*)(const FileHandle& file, const std::wstring& target,
                                TRenameForm form);
bool RenameReplacing(const FileHandle& file, const std::wstring& target, TRenameForm form);

// The calls of the system in which Windows answers otherwise than Wine, where the tests run;
// a test passes ones that answer as Windows would.
struct TSaveCalls {
    OpenFunction open = OpenFileHandle;
    FinalPathFunction finalPath = FinalPath;
    RenameFunction rename = RenameReplacing;
};

// "Cannot create file %s" for the file at path (Shift-JIS) that error kept from being held or
// replaced: Busy when another program holds it, Write otherwise.
Error CannotCreateFile(const std::string& path, const InOutError& error);

// "Cannot create file %s" for the file at path (Shift-JIS), cause Busy, where the save wrote
// nothing because another program renamed or removed the held file, or put another file in its
// place, while it was held: content made from what was read would take the place of a file
// that is no longer the one read. Reading it again and making the content anew may succeed.
class FileSwappedError : public Error {
public:
    explicit FileSwappedError(const std::string& path);
};

// An existing file held from the moment it is read until it is replaced: no other program can
// open it meanwhile, so none can change it between the two. Reached through a symbolic link
// or a junction, it is the file where it really lives, where the link rule lets it be reached
// so at all.
class HeldFile {
public:
    // Opens the file at path for reading, writing and deleting, sharing only its deletion, so
    // that no other program can read or write it while it is held and the new content can
    // take its name meanwhile. While another program holds it open, tries again for up to wait
    // milliseconds. Fails with InOutError and the system's error: 32 when the file is still
    // held elsewhere, 5 when it is read-only or may not be changed; as FailToOpen does; and as
    // ExpectReachedAsNamed does, with rule.
    HeldFile(const std::wstring& path, unsigned long wait, TLinkRule rule = TLinkRule::Follow,
             const TSaveCalls& calls = {});

    // The file's whole content. Fails with "Stream read error".
    std::string ReadAll() const;

    // Gives the file the content that source makes, in one step: the content goes to a new file
    // beside it, under a name nobody can guess, marked to be removed by the system should this
    // program end before it is in place; once written and flushed, it takes the file's name
    // with a single replacing rename, keeping the file's attributes, owner and who may read and
    // change it (KeepSecurity). The file stays held until then where the system can replace a
    // held file (TRenameForm::Posix); elsewhere it is closed just before the rename. Other
    // programs can still rename or remove a held file, or put another in its place: just before
    // that rename, the file's name is checked to hold the held file still, and where it does
    // not, nothing is replaced and Replace fails with FileSwappedError. A rename that another
    // program's handle refuses (a scanner's, an indexer's) is tried again for up to the wait
    // the file was opened with. At every moment the file's name holds either the
    // old or the whole new content, and nothing of a failed replacement is left. Copies that
    // killed installers left beside the file, and that nothing holds open, are removed first.
    // Where the system cannot tell where the file lives, it is replaced under its path as
    // written, unless its name there is a link (ExpectNoLinkNamed). Fails with "Stream write
    // error" when writing fails, and "Cannot create file %s" when the new file cannot be made
    // or put in place, with the cause Busy when another program kept it from its place; the
    // file is then as it was. write is the step that writes the content; tests pass one that
    // fails.
    void Replace(const ContentSource& source, WriteFunction write = WriteAll);

private:
    std::wstring path_;
    unsigned long wait_;
    TLinkRule rule_;
    TSaveCalls calls_;
    FileHandle file_;
};

// Gives the existing file at path the new content in one step, as HeldFile does. Fails with
// "Cannot create file %s" when the file is missing, read-only, open elsewhere or cannot be
// replaced, or when another program put another file in its place meanwhile
// (FileSwappedError), and with "Stream write error" when writing fails.
void ReplaceFileContent(const std::wstring& path, const ContentSource& source,
                        WriteFunction write = WriteAll);
void ReplaceFileContent(const std::wstring& path, std::string_view content,
                        WriteFunction write = WriteAll);

} // namespace platform
