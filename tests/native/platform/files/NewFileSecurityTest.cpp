#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/files/NewFileSecurity.h"

namespace {

using platform::NewFileSecurity;
using platform::TFileSecurity;
using platform::TNewFileSecurity;

// A SID's bytes: revision 1, the count of its sub-authorities, its authority (big-endian, six
// bytes) and its sub-authorities (little-endian).
std::string Sid(unsigned char authority, std::initializer_list<unsigned long> subAuthorities) {
    std::string sid = {
        1, static_cast<char>(subAuthorities.size()), 0, 0, 0, 0, 0, static_cast<char>(authority)};
    for (const unsigned long sub : subAuthorities) {
        for (int byte = 0; byte < 4; ++byte) {
            sid += static_cast<char>((sub >> (8 * byte)) & 0xFF);
        }
    }
    return sid;
}

const std::string System = Sid(5, {18});
const std::string Administrators = Sid(5, {32, 544});
const std::string Users = Sid(5, {32, 545});
const std::string Learner = Sid(5, {21, 1111, 2222, 3333, 1001});
const std::string Guest = Sid(5, {21, 1111, 2222, 3333, 501});
const std::string OtherLearner = Sid(5, {21, 1111, 2222, 3333, 1002});

constexpr unsigned char Allowed = 0;      // ACCESS_ALLOWED_ACE_TYPE
constexpr unsigned char Denied = 1;       // ACCESS_DENIED_ACE_TYPE
constexpr unsigned char Own = 0;          // no flags: the file's own entry
constexpr unsigned char Inherited = 0x10; // INHERITED_ACE
constexpr unsigned long FullControl = 0x1F01FF;
constexpr unsigned long ReadAndRun = 0x1200A9;
constexpr unsigned long Write = 0x116;
constexpr unsigned long Delete = 0x10000;

// An entry's bytes: its header (type, flags, size), its rights, whom it is for.
std::string Entry(unsigned char type, unsigned char flags, unsigned long rights,
                  const std::string& sid) {
    const size_t size = 8 + sid.size();
    std::string entry = {static_cast<char>(type), static_cast<char>(flags),
                         static_cast<char>(size & 0xFF), static_cast<char>(size >> 8)};
    for (int byte = 0; byte < 4; ++byte) {
        entry += static_cast<char>((rights >> (8 * byte)) & 0xFF);
    }
    return entry + sid;
}

// A learner's list under %ProgramData%: every entry from the folder, the learner's from its
// CREATOR OWNER entry, for the learner owned the file.
const TFileSecurity UnderCreatorOwner = {Learner,
                                         true,
                                         false,
                                         {Entry(Allowed, Inherited, FullControl, System),
                                          Entry(Allowed, Inherited, FullControl, Administrators),
                                          Entry(Allowed, Inherited, ReadAndRun, Users),
                                          Entry(Allowed, Inherited, FullControl, Learner)}};

// A list with entries of its own beside the folder's.
const TFileSecurity WithOwnEntries = {Learner,
                                      true,
                                      false,
                                      {Entry(Denied, Own, Write, Guest),
                                       Entry(Allowed, Own, FullControl, Learner),
                                       Entry(Allowed, Inherited, ReadAndRun, Users)}};

// A list with entries of its own, whose folder gave the owner rights in two entries (its
// CREATOR OWNER entry and one for the owner by name), denied it one, and gave others theirs.
const TFileSecurity OwnAndFromCreatorOwner = {
    Learner,
    true,
    false,
    {Entry(Denied, Own, Write, Guest), Entry(Allowed, Own, ReadAndRun, Guest),
     Entry(Denied, Inherited, Delete, Learner), Entry(Allowed, Inherited, ReadAndRun, Learner),
     Entry(Allowed, Inherited, Write, Learner), Entry(Allowed, Inherited, FullControl, System),
     Entry(Allowed, Inherited, ReadAndRun, Users)}};

// A list that takes nothing from its folder.
const TFileSecurity Protected = {
    Learner,
    true,
    true,
    {Entry(Allowed, Own, FullControl, System), Entry(Allowed, Own, FullControl, Learner)}};

// A list on a file system that keeps none (FAT).
const TFileSecurity NoList = {};

TNewFileSecurity Given(std::string owner, bool isProtected, std::vector<std::string> entries) {
    return {std::move(owner), true, isProtected, std::move(entries)};
}

// Given the old owner, a new file's list takes from the folder what the old one took for it,
// its CREATOR OWNER entry first of all; where the owner cannot be given, the new list still
// takes the folder's entries, and one entry of its own gives the old owner what the folder's
// entries allowed it.
TEST(NewFileSecurityTest, KeepsTheSameRightsForTheSameUsers) {
    struct Case {
        const char* name;
        const TFileSecurity& old;
        std::string madeBy;
        bool ownerCanBeGiven;
        TNewFileSecurity expected;
    };
    const std::vector<Case> cases = {
        {"under CREATOR OWNER, saved by SYSTEM with SeRestorePrivilege", UnderCreatorOwner, System,
         true, Given(Learner, false, {})},
        {"under CREATOR OWNER, saved by SYSTEM without it", UnderCreatorOwner, System, false,
         Given("", false, {Entry(Allowed, Own, FullControl, Learner)})},
        {"under CREATOR OWNER, saved by another learner", UnderCreatorOwner, OtherLearner, false,
         Given("", false, {Entry(Allowed, Own, FullControl, Learner)})},
        {"under CREATOR OWNER, saved by the learner", UnderCreatorOwner, Learner, false,
         Given("", false, {})},
        {"own entries, saved by an administrator with SeRestorePrivilege", WithOwnEntries,
         Administrators, true,
         Given(Learner, false,
               {Entry(Denied, Own, Write, Guest), Entry(Allowed, Own, FullControl, Learner)})},
        {"own entries, saved by an administrator without it", WithOwnEntries, Administrators, false,
         Given("", false,
               {Entry(Denied, Own, Write, Guest), Entry(Allowed, Own, FullControl, Learner)})},
        {"own and from CREATOR OWNER, saved by another learner", OwnAndFromCreatorOwner,
         OtherLearner, false,
         Given("", false,
               {Entry(Denied, Own, Write, Guest), Entry(Allowed, Own, ReadAndRun, Guest),
                Entry(Allowed, Own, ReadAndRun | Write, Learner)})},
        {"own and from CREATOR OWNER, saved by SYSTEM with SeRestorePrivilege",
         OwnAndFromCreatorOwner, System, true,
         Given(Learner, false,
               {Entry(Denied, Own, Write, Guest), Entry(Allowed, Own, ReadAndRun, Guest)})},
        {"own entries, saved by the learner", WithOwnEntries, Learner, true,
         Given("", false,
               {Entry(Denied, Own, Write, Guest), Entry(Allowed, Own, FullControl, Learner)})},
        {"protected, saved by SYSTEM with SeRestorePrivilege", Protected, System, true,
         Given(Learner, true, Protected.entries)},
        {"protected, saved by SYSTEM without it", Protected, System, false,
         Given("", true, Protected.entries)},
        {"no list, saved by SYSTEM", NoList, System, true, TNewFileSecurity{}},
        {"no list, saved by the learner", NoList, Learner, false, TNewFileSecurity{}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(NewFileSecurity(test.old, test.madeBy, test.ownerCanBeGiven), test.expected)
            << test.name;
    }
}

// A list whose file system keeps no owner is given none.
TEST(NewFileSecurityTest, AListWithoutAnOwnerKeepsItsOwnEntries) {
    TFileSecurity noOwner = WithOwnEntries;
    noOwner.owner.clear();
    EXPECT_EQ(NewFileSecurity(noOwner, System, true),
              Given("", false,
                    {Entry(Denied, Own, Write, Guest), Entry(Allowed, Own, FullControl, Learner)}));
}

} // namespace
