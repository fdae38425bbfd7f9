#include "package/Cabinet.h"

#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <windows.h>

#include <fci.h>

#include "package/Failure.h"
#include "platform/base/Error.h"
#include "platform/process/SystemLibrary.h"

namespace package {

namespace {

// What FCI's callbacks are given: the names they meet are ASCII, each a file of the work
// folder unless it is one of the files to add.
struct TCabinetWork {
    std::wstring folder;
    std::map<std::string, std::wstring> sources;
    unsigned temporaryFiles = 0;

    std::wstring PathOf(const char* name) const {
        const auto source = sources.find(name);
        if (source != sources.end()) {
            return source->second;
        }
        std::wstring wide;
        for (const char* at = name; *at != '\0'; ++at) {
            wide += static_cast<wchar_t>(static_cast<unsigned char>(*at));
        }
        return folder + L"\\" + wide;
    }
};

TCabinetWork& WorkOf(void* context) {
    return *static_cast<TCabinetWork*>(context);
}

HANDLE HandleOf(INT_PTR file) {
    return reinterpret_cast<HANDLE>(file);
}

INT_PTR OpenFile(const std::wstring& path, int flags, int* error) {
    const bool writes = (flags & (_O_WRONLY | _O_RDWR)) != 0;
    DWORD disposition = OPEN_EXISTING;
    if ((flags & _O_CREAT) != 0) {
        disposition = (flags & _O_EXCL) != 0 ? CREATE_NEW : CREATE_ALWAYS;
    }
    const HANDLE file =
        CreateFileW(path.c_str(), writes ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ,
                    FILE_SHARE_READ, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        *error = static_cast<int>(GetLastError());
        return -1;
    }
    return reinterpret_cast<INT_PTR>(file);
}

FNFCIALLOC(Allocate) {
    return std::malloc(cb);
}

FNFCIFREE(Free) {
    std::free(memory);
}

FNFCIOPEN(Open) {
    (void)pmode;
    return OpenFile(WorkOf(pv).PathOf(pszFile), oflag, err);
}

FNFCIREAD(Read) {
    (void)pv;
    DWORD read = 0;
    if (!ReadFile(HandleOf(hf), memory, cb, &read, nullptr)) {
        *err = static_cast<int>(GetLastError());
        return static_cast<UINT>(-1);
    }
    return read;
}

FNFCIWRITE(Write) {
    (void)pv;
    DWORD written = 0;
    if (!WriteFile(HandleOf(hf), memory, cb, &written, nullptr)) {
        *err = static_cast<int>(GetLastError());
        return static_cast<UINT>(-1);
    }
    return written;
}

FNFCICLOSE(Close) {
    (void)pv;
    if (!CloseHandle(HandleOf(hf))) {
        *err = static_cast<int>(GetLastError());
        return -1;
    }
    return 0;
}

FNFCISEEK(Seek) {
    (void)pv;
    const DWORD position =
        SetFilePointer(HandleOf(hf), dist, nullptr, static_cast<DWORD>(seektype));
    if (position == INVALID_SET_FILE_POINTER) {
        *err = static_cast<int>(GetLastError());
        return -1;
    }
    return static_cast<__LONG32>(position);
}

FNFCIDELETE(Delete) {
    if (!DeleteFileW(WorkOf(pv).PathOf(pszFile).c_str())) {
        *err = static_cast<int>(GetLastError());
        return -1;
    }
    return 0;
}

FNFCIGETTEMPFILE(TemporaryFile) {
    const std::string name = "cabinet-" + std::to_string(++WorkOf(pv).temporaryFiles) + ".tmp";
    if (name.size() >= static_cast<size_t>(cbTempName)) {
        return FALSE;
    }
    std::memcpy(pszTempName, name.c_str(), name.size() + 1);
    return TRUE;
}

FNFCIFILEPLACED(FilePlaced) {
    (void)pccab, (void)pszFile, (void)cbFile, (void)fContinuation, (void)pv;
    return 0;
}

FNFCIGETNEXTCABINET(NextCabinet) {
    (void)pccab, (void)cbPrevCab, (void)pv;
    return FALSE; // one cabinet holds every file
}

FNFCISTATUS(Status) {
    (void)typeStatus, (void)cb1, (void)cb2, (void)pv;
    return 0;
}

// Each file dated 1980-01-01 00:00 with no attributes: a cabinet of the same files is the same.
FNFCIGETOPENINFO(OpenInfo) {
    *pdate = (0 << 9) | (1 << 5) | 1;
    *ptime = 0;
    *pattribs = 0;
    return OpenFile(WorkOf(pv).PathOf(pszName), _O_RDONLY, err);
}

struct TFci {
    explicit TFci(const platform::SystemLibrary& library)
        : Create(library.Find<decltype(&FCICreate)>("FCICreate")),
          AddFile(library.Find<decltype(&FCIAddFile)>("FCIAddFile")),
          Flush(library.Find<decltype(&FCIFlushCabinet)>("FCIFlushCabinet")),
          Destroy(library.Find<decltype(&FCIDestroy)>("FCIDestroy")) {}

    decltype(&FCICreate) Create;
    decltype(&FCIAddFile) AddFile;
    decltype(&FCIFlushCabinet) Flush;
    decltype(&FCIDestroy) Destroy;
};

TRefusal CabinetFailure(const ERF& error) {
    return Failed(L"Could not make the MSI's cabinet (FCI error " + std::to_wstring(error.erfOper) +
                      L")",
                  L"MSI のキャビネットを作成できませんでした (FCI エラー " +
                      std::to_wstring(error.erfOper) + L")",
                  static_cast<unsigned long>(error.erfType));
}

} // namespace

void MakeCabinet(const std::wstring& folder, const std::string& name,
                 const std::vector<TCabinetFile>& files) {
    try {
        const platform::SystemLibrary library(L"cabinet.dll");
        const TFci fci(library);
        TCabinetWork work{folder, {}, 0};
        for (size_t at = 0; at < files.size(); ++at) {
            work.sources["source-" + std::to_string(at)] = files[at].path;
        }
        CCAB cabinet{};
        cabinet.cb = 0x7FFFFFFF;
        cabinet.cbFolderThresh = 0x7FFFFFFF;
        cabinet.iCab = 1;
        cabinet.iDisk = 1;
        if (name.size() >= sizeof(cabinet.szCab)) {
            throw Failed(L"The cabinet's name is too long", L"キャビネットの名前が長すぎます");
        }
        std::memcpy(cabinet.szCab, name.c_str(), name.size() + 1);
        ERF error{};
        const HFCI context = fci.Create(&error, FilePlaced, Allocate, Free, Open, Read, Write,
                                        Close, Seek, Delete, TemporaryFile, &cabinet, &work);
        if (context == nullptr) {
            throw CabinetFailure(error);
        }
        bool made = true;
        for (size_t at = 0; at < files.size() && made; ++at) {
            std::string source = "source-" + std::to_string(at);
            std::string inCabinet = files[at].name;
            made = fci.AddFile(context, source.data(), inCabinet.data(), FALSE, NextCabinet, Status,
                               OpenInfo, tcompTYPE_MSZIP) != FALSE;
        }
        made = made && fci.Flush(context, FALSE, NextCabinet, Status) != FALSE;
        fci.Destroy(context);
        if (!made) {
            throw CabinetFailure(error);
        }
    } catch (const platform::Error&) {
        throw Failed(L"Could not use cabinet.dll", L"cabinet.dll を使えませんでした");
    }
}

} // namespace package
