#pragma once

namespace platform {

// Lets the program load DLLs from System32 only, never from its own folder or the current one,
// so a DLL planted beside the program (in a download folder, say) is never run.
// Called first thing, before anything can load a DLL.
//
// Uses SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32) where kernel32 has it (Windows 8
// and later, Windows 7 with KB2533623). Without it, the best Windows 7 offers is taking the
// current folder out of the search (SetDllDirectoryW(L"")); the program's own folder then stays
// searched. Either way SearchPathW is set to look in the current folder last.
// Nothing here stops the program: whatever could not be restricted is reported once through
// OutputDebugStringW, and the program runs on.
void RestrictDllSearchToSystem32();

} // namespace platform
