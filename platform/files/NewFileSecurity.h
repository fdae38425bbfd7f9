#pragma once

#include <string>
#include <vector>

namespace platform {

// A file's owner and access list, as its security descriptor holds them.
struct TFileSecurity {
    std::string owner;                // the owner's SID, its bytes; empty when none is kept
    bool hasAccessList = false;       // false where the file system keeps none (FAT)
    bool isProtected = false;         // the list takes no entries from the folder
    std::vector<std::string> entries; // the list's entries (ACEs), each its bytes, header first
};

// What the file that takes another file's place is given, so that the same users keep the
// same rights to its content.
struct TNewFileSecurity {
    std::string owner;                // the owner to give it first; empty to keep the one it was
                                      // made with
    bool setAccessList = false;       // false: leave the list it was made with
    bool isProtected = false;         // true: the entries alone; false: the entries and, after
                                      // them, those that the system takes from the folder for the
                                      // file's owner
    std::vector<std::string> entries; // the list's own entries, each its bytes

    bool operator==(const TNewFileSecurity&) const = default;
};

// What a new file made by madeOwner (a SID's bytes) is given in the place of a file whose
// security is old. ownerCanBeGiven: whether this program may give a file an owner other than
// itself.
TNewFileSecurity NewFileSecurity(const TFileSecurity& old, const std::string& madeOwner,
                                 bool ownerCanBeGiven);

// Whether an access list's entry (its bytes) came from the folder rather than being the file's
// own.
bool IsInheritedEntry(const std::string& entry);

} // namespace platform
