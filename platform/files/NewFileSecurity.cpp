#include "platform/files/NewFileSecurity.h"

#include <cstddef>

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

// An entry's type, in the first byte of its header (AceType), and where its rights and the SID
// it is for begin, in an entry of the plain kinds (ACCESS_ALLOWED_ACE, ACCESS_DENIED_ACE).
constexpr unsigned char AllowedType = 0; // ACCESS_ALLOWED_ACE_TYPE
constexpr size_t HeaderSize = 4;
constexpr size_t SidStart = 8;

unsigned long RightsOf(const std::string& entry) {
    unsigned long rights = 0;
    for (size_t byte = 0; byte < 4; ++byte) {
        rights |= static_cast<unsigned long>(static_cast<unsigned char>(entry[HeaderSize + byte]))
                  << (8 * byte);
    }
    return rights;
}

// The rights that the entries from the folder allow sid, joined. A SID's bytes begin with the
// count of its parts, so equal bytes at the start of the entry's SID are the whole SID.
unsigned long RightsFromFolder(const std::vector<std::string>& entries, const std::string& sid) {
    unsigned long rights = 0;
    for (const std::string& entry : entries) {
        if (IsInheritedEntry(entry) && static_cast<unsigned char>(entry[0]) == AllowedType &&
            entry.size() >= SidStart + sid.size() &&
            entry.compare(SidStart, sid.size(), sid) == 0) {
            rights |= RightsOf(entry);
        }
    }
    return rights;
}

// An entry of the list's own that allows sid rights.
std::string AllowedEntry(unsigned long rights, const std::string& sid) {
    const size_t size = SidStart + sid.size();
    std::string entry = {static_cast<char>(AllowedType), 0, static_cast<char>(size & 0xFF),
                         static_cast<char>(size >> 8)};
    for (int byte = 0; byte < 4; ++byte) {
        entry += static_cast<char>((rights >> (8 * byte)) & 0xFF);
    }
    return entry + sid;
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
// rules; "Creator Owner" among the well-known SIDs). A new file belongs to the default owner of
// the token that makes it (TOKEN_OWNER): SYSTEM under a deployment tool, usually the
// Administrators group for an elevated administrator. So the new file is given the old file's
// owner before its list, and the list takes from the folder what it took for that owner. A
// program may make only itself a file's owner unless it holds SeRestorePrivilege
// (SetSecurityInfo), which SYSTEM and elevated administrators have.
//
// Where that cannot be (another learner's run on a shared PC, a copy made without the right to
// give it an owner), the new file keeps the owner it was made with, and its list still takes the
// folder's entries, as the old one did (UNPROTECTED_DACL_SECURITY_INFORMATION: "the DACL
// inherits ACEs from the parent object"), so that a later change to the folder's permissions
// still reaches it. Its own entries are the old file's own, before those from the folder, as
// the system orders a list (automatic propagation of inheritable ACEs: directly applied entries
// first). What the folder gave the old owner, through CREATOR OWNER, it now gives the new owner
// instead; so one entry of the list's own gives the old owner the rights that the old file's
// entries from the folder allowed it, and the old owner keeps them. A right that an entry from
// the folder denied the old owner is not carried over: it came from an entry for that user, which
// the folder passes on again, or from CREATOR OWNER, which now denies it to the new owner.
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
        return security;
    }
    security.entries = OwnEntries(old.entries);
    if (!sameOwner && !ownerCanBeGiven) {
        const unsigned long rights = RightsFromFolder(old.entries, old.owner);
        if (rights != 0) {
            security.entries.push_back(AllowedEntry(rights, old.owner));
        }
    }
    return security;
}

} // namespace platform
