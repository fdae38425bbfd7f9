// The package command's rules that need no Windows: its options, the MSI's version, the GUIDs
// an installed product is matched by, the check of a signed program, and the sign command's
// line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "package/Guid.h"
#include "package/Options.h"
#include "package/Plan.h"
#include "package/SignCommand.h"
#include "package/Signature.h"
#include "package/Text.h"

namespace {

using package::ReadOptions;
using package::TOptions;
using Arguments = std::vector<std::wstring>;

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

TEST(PackageOptionsTest, EachOptionTakesItsValueAndALaterOneReplacesAnEarlier) {
    const TOptions options =
        ReadOptions({L"--code", L"TJ", L"--title", L"基本 英単語", L"--out", L"C:\\p ソ", L"--zip",
                     L"a.zip", L"--msi", L"a.msi", L"--msi-version", L"1.2.3", L"--sign-command",
                     L"signtool sign $f", L"--code", L"TT"});
    EXPECT_FALSE(options.help);
    EXPECT_EQ(options.code, L"TT");
    EXPECT_EQ(options.title, L"基本 英単語");
    EXPECT_FALSE(options.titleFile);
    EXPECT_EQ(options.out, L"C:\\p ソ");
    EXPECT_EQ(options.zip, L"a.zip");
    EXPECT_EQ(options.msi, L"a.msi");
    EXPECT_EQ(options.msiVersion, L"1.2.3");
    EXPECT_EQ(options.signCommand, L"signtool sign $f");
    EXPECT_EQ(ReadOptions({L"--title-file", L"t.txt"}).titleFile, L"t.txt");
}

// A title given empty is given: the package refuses it as empty, not as missing.
TEST(PackageOptionsTest, AnEmptyTitleIsGiven) {
    EXPECT_EQ(ReadOptions({L"--title", L""}).title, L"");
    EXPECT_FALSE(ReadOptions({L"--code", L"TT"}).title);
}

TEST(PackageOptionsTest, HelpEndsTheReadingWhereverItStands) {
    for (const Arguments& arguments :
         {Arguments{L"--help"}, Arguments{L"/?"}, Arguments{L"--code", L"TT", L"--help"},
          Arguments{L"/?", L"--nosuch"}}) {
        EXPECT_TRUE(ReadOptions(arguments).help) << Narrow(arguments.back());
    }
    // The value of an option is never taken for help.
    EXPECT_FALSE(ReadOptions({L"--title", L"--help"}).help);
}

TEST(PackageOptionsTest, UnknownOptionsAndMissingValuesAreRefusedByName) {
    const std::vector<std::pair<Arguments, std::wstring>> cases = {
        {{L"--titel", L"x"}, L"Unknown option \"--titel\" (see Orvandale_Package --help)."},
        {{L"TT"}, L"Unknown option \"TT\" (see Orvandale_Package --help)."},
        {{L"-?"}, L"Unknown option \"-?\" (see Orvandale_Package --help)."},
        {{L"--code", L"TT", L"--out"}, L"--out needs a value."},
        {{L"--sign-command"}, L"--sign-command needs a value."},
    };
    for (const auto& [arguments, message] : cases) {
        try {
            ReadOptions(arguments);
            ADD_FAILURE() << Narrow(arguments.front()) << " was not refused";
        } catch (const package::TRefusal& refusal) {
            EXPECT_EQ(refusal.Text().english, message);
            EXPECT_FALSE(refusal.Text().japanese.empty());
        }
    }
}

TEST(PackageMsiVersionTest, ThreeDecimalFieldsUpTo255_255_65535) {
    for (const wchar_t* good : {L"0.0.0", L"1.0.0", L"1.2.3", L"255.255.65535", L"10.200.9999"}) {
        EXPECT_TRUE(package::IsMsiVersion(good)) << Narrow(good);
    }
    for (const wchar_t* bad :
         {L"", L"1.0", L"1.0.0.0", L"256.0.0", L"1.256.0", L"1.0.65536", L"01.0.0", L"1.00.0",
          L"1.x.0", L"-1.0.0", L"1..0", L"1.0.", L".1.0", L"1.0.0 ", L"1.0.100000", L"１.0.0"}) {
        EXPECT_FALSE(package::IsMsiVersion(bad)) << Narrow(bad);
    }
}

std::string Hex(const std::array<uint8_t, 20>& digest) {
    std::string text;
    for (const uint8_t byte : digest) {
        text += "0123456789abcdef"[byte >> 4];
        text += "0123456789abcdef"[byte & 0xF];
    }
    return text;
}

// FIPS 180's examples: one block, two blocks, and a message whose padding takes a block of its
// own.
TEST(PackageGuidTest, Sha1GivesTheStandardsDigests) {
    EXPECT_EQ(Hex(package::Sha1("abc")), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Hex(package::Sha1("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "84983e441c3bd26ebaae4aa1f95129e5e54670f1");
    EXPECT_EQ(Hex(package::Sha1("")), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(Hex(package::Sha1(std::string(1000000, 'a'))),
              "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
}

// The GUIDs of MSIs already installed on learners' PCs: a new package must give the same, or it
// would not upgrade them.
TEST(PackageGuidTest, NameBasedGuidsAreThoseOfThePackagesMadeBefore) {
    const std::vector<std::pair<std::string, std::wstring>> cases = {
        {"UpgradeCode TT", L"{D8F7AF2B-200B-5B46-AFEA-995D72F37D82}"},
        {"ProductCode TT 1.2.3", L"{127C4F86-A497-5296-9904-E345B374494D}"},
        {"Component ETE", L"{171A83F8-E99F-516D-B550-236B4F65F376}"},
        {"Folder component DT", L"{E16039EF-4115-5023-8F0A-A7975391843D}"},
    };
    for (const auto& [name, guid] : cases) {
        EXPECT_EQ(package::NameBasedGuid(name), guid) << name;
    }
}

TEST(PackageGuidTest, ARandomGuidIsMarkedAsRandom) {
    std::array<uint8_t, 16> all{};
    all.fill(0xFF);
    EXPECT_EQ(package::RandomGuid(all), L"{FFFFFFFF-FFFF-4FFF-BFFF-FFFFFFFFFFFF}");
    EXPECT_EQ(package::RandomGuid({}), L"{00000000-0000-4000-8000-000000000000}");
}

// A program file's headers as far as its data directory: the MS-DOS header pointing to the PE
// signature at 0x80, the file header, and the optional header of a 32-bit (0x10B) or 64-bit
// (0x20B) program with 16 directory entries, the security entry (the fifth) as given.
class ProgramFile {
public:
    ProgramFile(uint16_t magic, uint32_t offset, uint32_t size, size_t length = 0x400)
        : bytes_(length, '\0') {
        bytes_[0] = 'M';
        bytes_[1] = 'Z';
        Put(0x3C, 0x80, 4);
        Put(0x80, 0x00004550, 4);
        const size_t optional = 0x80 + 4 + 20;
        Put(optional, magic, 2);
        const size_t directories = optional + (magic == 0x10B ? 96 : 112);
        Put(directories - 4, 16, 4);
        Put(directories + 8 * 4, offset, 4);
        Put(directories + 8 * 4 + 4, size, 4);
    }
    const std::string& Bytes() const { return bytes_; }

private:
    void Put(size_t at, uint32_t value, size_t size) {
        for (size_t byte = 0; byte < size; ++byte) {
            bytes_[at + byte] = static_cast<char>(value >> (8 * byte) & 0xFF);
        }
    }
    std::string bytes_;
};

TEST(PackageSignatureTest, AProgramIsSignedWhenItsCertificateTableIsInTheFile) {
    struct Case {
        const char* what;
        uint16_t magic;
        uint32_t offset;
        uint32_t size;
        bool signedProgram;
    };
    for (const Case& c : {
             Case{"32-bit, signed", 0x10B, 0x300, 0x100, true},
             Case{"64-bit, signed", 0x20B, 0x300, 0x100, true},
             Case{"32-bit, not signed", 0x10B, 0, 0, false},
             Case{"64-bit, not signed", 0x20B, 0, 0, false},
             Case{"a table past the file's end", 0x10B, 0x300, 0x200, false},
             Case{"a table that starts past the end", 0x20B, 0x500, 8, false},
             Case{"a table too small for its header", 0x10B, 0x300, 4, false},
             Case{"an optional header of no known kind", 0x107, 0x300, 0x100, false},
         }) {
        EXPECT_EQ(package::HasCertificateTable(ProgramFile(c.magic, c.offset, c.size).Bytes()),
                  c.signedProgram)
            << c.what;
    }
    const std::string signedProgram = ProgramFile(0x10B, 0x300, 0x100).Bytes();
    EXPECT_FALSE(package::HasCertificateTable(signedProgram.substr(0, 0x100))) << "cut short";
    EXPECT_FALSE(package::HasCertificateTable("ZM" + signedProgram.substr(2))) << "no MZ";
    EXPECT_FALSE(package::HasCertificateTable("")) << "empty";
}

TEST(PackageSignCommandTest, EveryDollarFBecomesTheQuotedPath) {
    const std::wstring path = L"C:\\発行元 & 100%\\.package.1\\Orvandale_FileInstaller.exe";
    EXPECT_EQ(package::SignCommandLine(L"signtool sign /fd SHA256 /a $f", path),
              L"signtool sign /fd SHA256 /a \"" + path + L"\"");
    EXPECT_EQ(package::SignCommandLine(L"sign.cmd $f $f", L"C:\\a b.msi"),
              L"sign.cmd \"C:\\a b.msi\" \"C:\\a b.msi\"");
    // Only $f: other dollars, and $F, are the publisher's own.
    EXPECT_EQ(package::SignCommandLine(L"tool $F $x $$f", L"C:\\a"), L"tool $F $x $\"C:\\a\"");
    EXPECT_EQ(package::SignCommandLine(L"tool $", L"C:\\a"), L"tool $");
}

} // namespace
