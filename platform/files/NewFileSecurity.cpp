#include "platform/files/NewFileSecurity.h"

namespace platform {

namespace {

// INHERITED_ACE, in the second byte of an entry's header (AceFlags).
constexpr unsigned char InheritedFlag = 0x10;

std::vector<std::string> OwnEntries(const std::vector<std::string>& entries) {
    std::vector<std::string> own;
    for (const std::string& entry : entries) {
        if (!IsInheritedEntry(entry)) {
            own.push_back(entry);
        }
    }
    return own;
}

// Every entry, those that came from the folder included, as the file's own.
std::vector<std::string> AllAsOwn(std::vector<std::string> entries) {
    for (std::string& entry : entries) {
        if (entry.size() > 1) {
            entry[1] = static_cast<char>(static_cast<unsigned char>(entry[1]) & ~InheritedFlag);
        }
    }
    return entries;
}

} // namespace

bool IsInheritedEntry(const std::string& entry) {
    return entry.size() > 1 && (static_cast<unsigned char>(entry[1]) & InheritedFlag) != 0;
}

// An entry that a folder passes on to CREATOR OWNER gives its rights to whoever owns the new
// file: when it is inherited, the system puts the owner's SID in its place (ACE inheritance
// rules; "Creator Owner" among the well-known SIDs). A file the installer makes belongs to
// whoever runs it: SYSTEM, under a deployment tool. So the new file is given the old file's
// owner before its list, and the list takes from the folder what it took for that owner. A
// program may make only itself a file's owner unless it holds SeRestorePrivilege (SetSecurityInfo),
// which SYSTEM and elevated administrators have. Where that cannot be, the entries that the
// old file had from the folder become the new file's own, in a list that takes nothing from
// the folder: the same users keep the same rights, and the new owner gains none.
TNewFileSecurity NewFileSecurity(const TFileSecurity& old, const std::string& madeOwner,
                                 bool ownerCanBeGiven) {
    TNewFileSecurity security;
    if (!old.hasAccessList) {
        return security;
    }
    security.setAccessList = true;
    const bool sameOwner = old.owner.empty() || old.owner == madeOwner;
    if (!sameOwner && ownerCanBeGiven) {
        security.owner = old.owner;
    }
    if (old.isProtected) {
        security.isProtected = true;
        security.entries = AllAsOwn(old.entries);
    } else if (sameOwner || ownerCanBeGiven) {
        security.entries = OwnEntries(old.entries);
    } else {
        security.isProtected = true;
        security.entries = AllAsOwn(old.entries);
    }
    return security;
}

} // namespace platform
