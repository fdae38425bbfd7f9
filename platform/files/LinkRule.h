#pragma once

namespace platform {

// Whether a file may be opened through a link: a symbolic link, a junction or a mount point
// anywhere on its path, or a hard link (a second name of the same file).
enum class TLinkRule {
    Follow, // open the file where the link leads, as any program does
    Refuse, // open only a file that its path names directly and that has no other name
};

// The rule for the files whose names a standard user may make: Orvandale's UserDirectory.txt,
// the list in the user data directory, the log. An elevated process (an administrator's, or
// SYSTEM's under a deployment tool) refuses links there, so that a user cannot lead it to a
// file they could not change themselves; any other process follows them, as its user would.
TLinkRule LinkRuleForUsersFiles();

} // namespace platform
