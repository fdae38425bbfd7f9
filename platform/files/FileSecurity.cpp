#include "platform/files/FileSecurity.h"

#include <aclapi.h>
#include <cstring>
#include <string>
#include <windows.h>

#include "platform/base/Error.h"
#include "platform/base/LocalMemory.h"
#include "platform/files/NewFileSecurity.h"
#include "platform/process/Privilege.h"

namespace platform {

namespace {

// An open file's owner and access list, as its security descriptor holds them. Empty where
// the file system keeps none.
struct Descriptor {
    LocalMemory memory;
    PSID owner = nullptr;
    PACL list = nullptr;
    bool isProtected = false;
};

Descriptor DescriptorOf(const FileHandle& file) {
    Descriptor descriptor;
    PSECURITY_DESCRIPTOR memory = nullptr;
    if (GetSecurityInfo(file.Get(), SE_FILE_OBJECT,
                        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &descriptor.owner,
                        nullptr, &descriptor.list, nullptr, &memory) != ERROR_SUCCESS) {
        return {};
    }
    descriptor.memory = LocalMemory(memory);
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    GetSecurityDescriptorControl(memory, &control, &revision);
    descriptor.isProtected = (control & SE_DACL_PROTECTED) != 0;
    return descriptor;
}

std::string OwnerOf(const Descriptor& descriptor) {
    if (descriptor.owner == nullptr || !IsValidSid(descriptor.owner)) {
        return {};
    }
    return std::string(static_cast<const char*>(descriptor.owner), GetLengthSid(descriptor.owner));
}

TFileSecurity SecurityOf(const Descriptor& descriptor) {
    TFileSecurity security;
    security.owner = OwnerOf(descriptor);
    security.hasAccessList = descriptor.list != nullptr;
    security.isProtected = descriptor.isProtected;
    for (DWORD index = 0; descriptor.list != nullptr && index < descriptor.list->AceCount;
         ++index) {
        void* entry = nullptr;
        if (GetAce(descriptor.list, index, &entry)) {
            security.entries.emplace_back(static_cast<const char*>(entry),
                                          static_cast<const ACE_HEADER*>(entry)->AceSize);
        }
    }
    return security;
}

bool SameList(const Descriptor& a, const Descriptor& b) {
    return a.list != nullptr && b.list != nullptr && a.isProtected == b.isProtected &&
           a.list->AclSize == b.list->AclSize && std::memcmp(a.list, b.list, a.list->AclSize) == 0;
}

DWORD SetOwner(const FileHandle& file, const std::string& owner) {
    return SetSecurityInfo(file.Get(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION,
                           const_cast<char*>(owner.data()), nullptr, nullptr, nullptr);
}

// Sets the file's list to security's entries, protected or taking the folder's as it says.
void SetAccessList(const FileHandle& file, const TNewFileSecurity& security) {
    DWORD size = sizeof(ACL);
    for (const std::string& entry : security.entries) {
        size += static_cast<DWORD>(entry.size());
    }
    std::string memory(size, '\0');
    auto* list = reinterpret_cast<PACL>(memory.data());
    if (!InitializeAcl(list, size, ACL_REVISION_DS)) {
        throw InOutError(GetLastError());
    }
    for (const std::string& entry : security.entries) {
        if (!AddAce(list, ACL_REVISION_DS, MAXDWORD, const_cast<char*>(entry.data()),
                    static_cast<DWORD>(entry.size()))) {
            throw InOutError(GetLastError());
        }
    }
    const SECURITY_INFORMATION inheritance = security.isProtected
                                                 ? PROTECTED_DACL_SECURITY_INFORMATION
                                                 : UNPROTECTED_DACL_SECURITY_INFORMATION;
    const DWORD error =
        SetSecurityInfo(file.Get(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION | inheritance,
                        nullptr, nullptr, list, nullptr);
    if (error != ERROR_SUCCESS) {
        throw InOutError(error);
    }
}

} // namespace

void KeepSecurity(const FileHandle& file, const FileHandle& newFile) {
    const Descriptor old = DescriptorOf(file);
    if (!old.memory || old.list == nullptr) {
        return;
    }
    const Descriptor made = DescriptorOf(newFile);
    const std::string madeOwner = OwnerOf(made);
    const TFileSecurity oldSecurity = SecurityOf(old);
    TNewFileSecurity security = NewFileSecurity(oldSecurity, madeOwner, true);
    // Made by the old file's owner: a new file in the same folder as an old one with nothing of
    // its own has the old one's list already.
    if (security.owner.empty()) {
        if (!SameList(old, made)) {
            SetAccessList(newFile, security);
        }
        return;
    }
    const TEnabledPrivilege restore(L"SeRestorePrivilege");
    if (!restore.Enabled() || SetOwner(newFile, security.owner) != ERROR_SUCCESS) {
        security = NewFileSecurity(oldSecurity, madeOwner, false);
    }
    SetAccessList(newFile, security);
}

} // namespace platform
