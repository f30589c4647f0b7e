#include "export/bufferedfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace orbadil::exports {

namespace {

constexpr size_t kFlushAt = 4 << 20;

struct BufferedFile {
    FILE* fp = nullptr;
    std::vector<char> pending;  // bytes from start on, not yet in the file
    SAOffset start = 0;
    SAOffset position = 0;
    bool failed = false;

    bool flush() {
        if (pending.empty()) return !failed;
        const bool ok = std::fseek(fp, long(start), SEEK_SET) == 0 &&
                        std::fwrite(pending.data(), 1, pending.size(), fp) == pending.size();
        failed = failed || !ok;
        pending.clear();
        return ok;
    }
};

BufferedFile* of(SAFile file) {
    return reinterpret_cast<BufferedFile*>(file);
}

SAFile open(const char* name, const char* access) {
    FILE* fp = std::fopen(name, access);
    if (!fp) return nullptr;
    auto* file = new BufferedFile;
    file->fp = fp;
    return reinterpret_cast<SAFile>(file);
}

SAOffset read(void* p, SAOffset size, SAOffset count, SAFile handle) {
    BufferedFile* file = of(handle);
    if (!file->flush() || std::fseek(file->fp, long(file->position), SEEK_SET) != 0) return 0;
    const size_t got = std::fread(p, size_t(size), size_t(count), file->fp);
    file->position += SAOffset(got) * size;
    return SAOffset(got);
}

// Appends to the buffer while the writes follow one another; anywhere else starts anew.
SAOffset write(void* p, SAOffset size, SAOffset count, SAFile handle) {
    BufferedFile* file = of(handle);
    const size_t bytes = size_t(size * count);
    const bool inside = file->position >= file->start &&
                        file->position <= file->start + file->pending.size();
    if (!inside || file->pending.size() >= kFlushAt) {
        if (!file->flush()) return 0;
        file->start = file->position;
    }
    const size_t at = size_t(file->position - file->start);
    if (file->pending.size() < at + bytes) file->pending.resize(at + bytes);
    std::memcpy(file->pending.data() + at, p, bytes);
    file->position += SAOffset(bytes);
    return count;
}

SAOffset seek(SAFile handle, SAOffset offset, int whence) {
    BufferedFile* file = of(handle);
    if (whence == SEEK_SET) {
        file->position = offset;
    } else if (whence == SEEK_CUR) {
        file->position += offset;
    } else {
        if (!file->flush() || std::fseek(file->fp, long(offset), SEEK_END) != 0) return SAOffset(-1);
        file->position = SAOffset(std::ftell(file->fp));
    }
    return 0;
}

SAOffset tell(SAFile handle) {
    return of(handle)->position;
}

int flush(SAFile handle) {
    BufferedFile* file = of(handle);
    const bool ok = file->flush() && std::fflush(file->fp) == 0;
    file->failed = file->failed || !ok;
    return ok ? 0 : EOF;
}

// The object outlives the close only in its verdict: the writer checks the file's length.
int close(SAFile handle) {
    BufferedFile* file = of(handle);
    const bool ok = file->flush() && std::fclose(file->fp) == 0;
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

bool writesFailed(DBFHandle file) {
    BufferedFile* buffered = of(file->fp);
    return !buffered->flush() || std::fflush(buffered->fp) != 0 || buffered->failed;
}

}  // namespace orbadil::exports
