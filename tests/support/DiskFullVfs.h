#pragma once
// A full disk for tests, without a mount: an SQLite VFS over the default one whose writes fail with
// SQLITE_FULL while SetFull(true) is in force, as writes on a full filesystem do. Install() makes it the
// default for every database opened afterwards (once per process; harmless while not full).
//
//     DiskFullVfs::Install();       // before save.db is opened (GameHarness opens it when built)
//     DiskFullVfs::SetFull(true);   // every write of every file from here on fails
//     DiskFullVfs::SetFull(false);  // room again

#include <sqlite3.h>

#include <atomic>
#include <cstring>

class DiskFullVfs {
public:
    static void Install() {
        if (Base()) return;
        sqlite3_vfs* base = sqlite3_vfs_find(nullptr);
        Base() = base;
        sqlite3_vfs& vfs = Vfs();
        vfs = *base;  // every call but opening a file goes to the default VFS unchanged
        vfs.zName = "diskfull";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
        vfs.xOpen = Open;
        vfs.pNext = nullptr;
        sqlite3_vfs_register(&vfs, 1);
    }
    static void SetFull(bool full) { Full() = full; }

private:
    // Our file record, with the default VFS's own record right behind it.
    struct File {
        sqlite3_file base;
        sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
    };

    static sqlite3_vfs*& Base() {
        static sqlite3_vfs* base = nullptr;
        return base;
    }
    static sqlite3_vfs& Vfs() {
        static sqlite3_vfs vfs{};
        return vfs;
    }
    static std::atomic<bool>& Full() {
        static std::atomic<bool> full{false};
        return full;
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->Real(); }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* ours = reinterpret_cast<File*>(file);
        ours->base.pMethods = nullptr;
        int rc = Base()->xOpen(Base(), name, ours->Real(), flags, outFlags);
        if (ours->Real()->pMethods) ours->base.pMethods = &Methods();
        return rc;
    }

    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods methods = {
            3,
            [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
            [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
                return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
            },
            [](sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
                if (Full()) return SQLITE_FULL;
                return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
            },
            [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
            [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
            [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
            [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
            [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            },
            [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
            [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
            [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
            },
            [](sqlite3_file* f, sqlite3_int64 offset, void* p) {
                return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
            },
        };
        return methods;
    }
};
