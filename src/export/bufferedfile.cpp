/*
 * Implements the shapelib file hooks over a raw descriptor. Each handle keeps its own logical
 * position and one memory chunk that collects writes landing inside it or right at its end. Seeks
 * by set or current offset only move that position. A write anywhere else, or into a full chunk,
 * hands the chunk to a background pwrite. Every flush first settles the previous future, so at
 * most one write runs at a time, and any failure sticks in failed. Reads, end-relative seeks,
 * flush, close and writesFailed all wait for the disk first.
 */
#include "export/bufferedfile.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <future>
#include <vector>

namespace orbadil::exports {

namespace {

// Checked before each write is appended, so a chunk can exceed this by the size of one write.
constexpr size_t kChunk = 4 << 20;

// Loops because pwrite may write fewer bytes than asked. EINTR retries, while an error or a
// zero-byte result reports failure.
bool writeAll(int fd, const std::vector<char>& bytes, SAOffset at) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, off_t(at + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Consecutive writes gather in a chunk; a full chunk goes to the disk on another thread
// while the next one fills, so building records and writing them overlap.
struct BufferedFile {
    int fd = -1;
    std::vector<char> pending;  // bytes from start on, not yet handed over
    SAOffset start = 0;
    // Logical offset for the next read or write. It may lie past the chunk or past the file's end.
    SAOffset position = 0;
    std::vector<char> writing;
    std::future<bool> inFlight;
    bool failed = false;

    // get() leaves the future invalid, so after one wait later calls return at once with the
    // remembered result.
    bool settle() {
        if (inFlight.valid()) failed = !inFlight.get() || failed;
        return !failed;
    }

    // Settling before the swap makes sure the background task no longer reads writing when it is
    // refilled. pending takes writing's old buffer and is cleared, keeping its capacity. With wait
    // false, the call returns once the write starts, and its outcome surfaces at the next settle.
    bool flush(bool wait = true) {
        if (!settle()) return false;
        if (!pending.empty()) {
            writing.swap(pending);
            pending.clear();
            inFlight = std::async(std::launch::async,
                                  [this, at = start] { return writeAll(fd, writing, at); });
        }
        return !wait || settle();
    }
};

BufferedFile* of(SAFile file) {
    return reinterpret_cast<BufferedFile*>(file);
}

// Maps stdio mode strings to open flags: "wb" gives O_WRONLY|O_CREAT|O_TRUNC and "rb+" gives
// O_RDWR. Any first letter other than w or a opens for reading.
int openFlags(const char* access) {
    const bool update = std::strchr(access, '+') != nullptr;
    switch (access[0]) {
        case 'w':
            return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
        case 'a':
            return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        default:
            return update ? O_RDWR : O_RDONLY;
    }
}

SAFile open(const char* name, const char* access) {
    const int fd = ::open(name, openFlags(access) | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    auto* file = new BufferedFile;
    file->fd = fd;
    return reinterpret_cast<SAFile>(file);
}

// Waits for all buffered bytes so pread sees them, then returns whole items. Position still moves
// past a partial trailing item.
SAOffset read(void* p, SAOffset size, SAOffset count, SAFile handle) {
    BufferedFile* file = of(handle);
    if (!file->flush() || size == 0) return 0;
    const ssize_t got = ::pread(file->fd, p, size_t(size * count), off_t(file->position));
    if (got <= 0) return 0;
    file->position += SAOffset(got);
    return SAOffset(got) / size;
}

// Appends to the chunk while the writes follow one another; anywhere else starts anew.
SAOffset write(void* p, SAOffset size, SAOffset count, SAFile handle) {
    BufferedFile* file = of(handle);
    const size_t bytes = size_t(size * count);
    const bool inside =
        file->position >= file->start && file->position <= file->start + file->pending.size();
    // Example: with start 100 and 50 pending bytes, a write at 120 overwrites and extends in
    // place. A write at 200 hands the chunk over without waiting for it and starts a new chunk at
    // 200. A full chunk is handed over and waited for.
    if (!inside || file->pending.size() >= kChunk) {
        if (!file->flush(inside)) return 0;
        file->start = file->position;
    }
    const size_t at = size_t(file->position - file->start);
    if (file->pending.size() < at + bytes) file->pending.resize(at + bytes);
    std::memcpy(file->pending.data() + at, p, bytes);
    file->position += SAOffset(bytes);
    // Counts every item as written while the bytes are only in memory; disk errors surface through
    // flush, close or writesFailed.
    return count;
}

// Returns 0 or -1 like fseek. Only SEEK_END touches the descriptor, after waiting for all writes.
SAOffset seek(SAFile handle, SAOffset offset, int whence) {
    BufferedFile* file = of(handle);
    if (whence == SEEK_SET) {
        file->position = offset;
    } else if (whence == SEEK_CUR) {
        file->position += offset;
    } else {
        const off_t end = file->flush() ? ::lseek(file->fd, 0, SEEK_END) : off_t(-1);
        if (end < 0) return SAOffset(-1);
        file->position = SAOffset(end) + offset;
    }
    return 0;
}

SAOffset tell(SAFile handle) {
    return of(handle)->position;
}

int flush(SAFile handle) {
    return of(handle)->flush() ? 0 : EOF;
}

// The descriptor is closed and the handle freed even when the flush fails.
int close(SAFile handle) {
    BufferedFile* file = of(handle);
    const bool ok = file->flush() && ::close(file->fd) == 0;
    if (!ok && file->fd >= 0) ::close(file->fd);
    delete file;
    return ok ? 0 : EOF;
}

int remove(const char* name) {
    return std::remove(name);
}

// The writer reports failures in its own words.
void quiet(const char*) {}

double toNumber(const char* text) {
    return std::atof(text);
}

}  // namespace

SAHooks bufferedHooks() {
    SAHooks hooks;
    hooks.FOpen = open;
    hooks.FRead = read;
    hooks.FWrite = write;
    hooks.FSeek = seek;
    hooks.FTell = tell;
    hooks.FFlush = flush;
    hooks.FClose = close;
    hooks.Remove = remove;
    hooks.Error = quiet;
    hooks.Atof = toNumber;
    return hooks;
}

// Reads the handle's fp as a BufferedFile, so the file must have been created with these hooks.
bool writesFailed(DBFHandle file) {
    return !of(file->fp)->flush();
}

}  // namespace orbadil::exports
