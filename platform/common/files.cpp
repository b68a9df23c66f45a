// Files and streams: byte streams over stdio, text lines, directories.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/handles.hpp"
#include "platform/common/internal.hpp"
#include "platform/platform.hpp"

namespace platform {

namespace {
// Lets unique_ptr close the stream whenever a File is destroyed, so dropping a table entry closes
// its file.
struct CloseStdio {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

struct File {
    std::unique_ptr<std::FILE, CloseStdio> stream;
    bool writing = false;
    // pos counts the bytes read or written through these functions, including the line ends that
    // ReadLine consumes.
    long pos = 0;         // kept here so queries need no system call
    long size = 0;        // bytes in the file (grows as a written file grows)
    bool failed = false;  // a write to it failed (a full disk, for one)
};

HandleTable<File>& Files() {
    static HandleTable<File> table;
    return table;
}

File* Readable(int file) {
    File* f = Files().Get(file);
    // A handle opened for the other direction yields nullptr, so reading a written file gives
    // empty results and writing to a read one does nothing.
    return f && !f->writing ? f : nullptr;
}

File* Writable(int file) {
    File* f = Files().Get(file);
    return f && f->writing ? f : nullptr;
}

void Write(File& f, const void* data, size_t count) {
    if (count == 0) return;
    const size_t written = std::fwrite(data, 1, count, f.stream.get());
    // A short write marks the file failed for good. pos advances only by the bytes actually
    // written, and size follows pos upward.
    if (written != count) f.failed = true;
    f.pos += static_cast<long>(written);
    f.size = std::max(f.size, f.pos);
}

int Open(const std::string& path, bool writing, bool report = true) {
    const std::string host = HostPath(path);
    // fopen succeeds on a directory here; only regular files (or new ones, for writing) open.
    const FileKind kind = FileType(path);
    std::FILE* raw = nullptr;
    // A directory or any other non-regular path never opens, and a missing path opens only for
    // writing.
    if (kind == kFileRegular || (writing && kind == kFileNone)) {
        raw = std::fopen(host.c_str(), writing ? "wb" : "rb");
    }
    if (!raw) {
        if (report) Print((writing ? "Cannot write file: " : "Cannot read file: ") + path);
        return 0;
    }
    File f;
    f.stream.reset(raw);
    f.writing = writing;
    // A written file starts at size 0, since "wb" truncates; a read file takes its size once, from
    // fstat.
    if (!writing) {
        struct stat st {};
        f.size = fstat(fileno(raw), &st) == 0 ? static_cast<long>(st.st_size) : 0;
    }
    return Files().Add(std::move(f));
}
}  // namespace

std::string HostPath(const std::string& path) {
    std::string host = path;
    // Game paths written with backslashes become slash paths, so data\endgame.dat becomes
    // data/endgame.dat.
    std::replace(host.begin(), host.end(), '\\', '/');
    return host;
}

int ReadFile(const std::string& path, bool report) {
    return Open(path, false, report);
}

int WriteFile(const std::string& path, bool report) {
    return Open(path, true, report);
}

bool SyncFile(int file) {
    File* f = Writable(file);
    if (!f) return false;
    std::FILE* stream = f->stream.get();
    // fflush hands stdio's buffer to the system and fsync sends it to disk. If either fails,
    // failed is set, and CloseFile reports it as well.
    if (std::fflush(stream) != 0 || fsync(fileno(stream)) != 0) f->failed = true;
    return !f->failed;
}

bool CloseFile(int file) {
    File* f = Files().Get(file);
    if (!f) return false;
    // Closing a written file writes what stdio still holds: that can fail too.
    const bool ok = std::fclose(f->stream.release()) == 0 && !f->failed;
    Files().Remove(file);
    return ok;
}

std::string ReadLine(int file) {
    std::string line;
    File* f = Readable(file);
    if (!f) return line;
    for (int c; (c = std::fgetc(f->stream.get())) != EOF;) {
        ++f->pos;
        // A line ends at '\n' or at a NUL byte, which is consumed but not kept, and '\r' is
        // dropped, so "ab\r\n" reads as "ab". At the end of the file the call returns what it has
        // read, which is empty when nothing was left.
        if (c == '\n' || c == 0) break;
        if (c != '\r') line.push_back(static_cast<char>(c));
    }
    return line;
}

void WriteLine(int file, const std::string& text) {
    File* f = Writable(file);
    if (!f) return;
    Write(*f, text.data(), text.size());
    // Lines are written with "\r\n", and ReadLine reads them back without the '\r'.
    Write(*f, "\r\n", 2);
}

int ReadByte(int file) {
    File* f = Readable(file);
    if (!f) return 0;
    const int c = std::fgetc(f->stream.get());
    // The end of the file and a 0 byte both return 0; Eof tells them apart.
    if (c == EOF) return 0;
    ++f->pos;
    return c;
}

int ReadBytes(int file, uint8_t* out, int count) {
    File* f = Readable(file);
    if (!f || !out || count <= 0) return 0;
    const size_t got = std::fread(out, 1, static_cast<size_t>(count), f->stream.get());
    f->pos += static_cast<long>(got);
    return static_cast<int>(got);
}

void WriteBytes(int file, const uint8_t* data, int count) {
    File* f = Writable(file);
    if (!f || !data || count <= 0) return;
    Write(*f, data, static_cast<size_t>(count));
}

bool Eof(int file) {
    File* f = Files().Get(file);
    // Compares the tracked pos with size, so no system call is made; an unknown handle counts as
    // ended.
    return !f || f->pos >= f->size;
}

int FilePos(int file) {
    File* f = Files().Get(file);
    // Clamped so that a file larger than INT32_MAX bytes reports INT32_MAX instead of a wrapped
    // value.
    return f ? static_cast<int>(std::min<long>(f->pos, INT32_MAX)) : 0;
}

bool SeekFile(int file, int pos) {
    File* f = Files().Get(file);
    // Seeking to exactly size (the end) is allowed; a position beyond it fails and leaves pos
    // unchanged.
    if (!f || pos < 0 || pos > f->size) return false;
    if (std::fseek(f->stream.get(), pos, SEEK_SET) != 0) return false;
    f->pos = pos;
    return true;
}

int FileSize(int file) {
    File* f = Files().Get(file);
    return f ? static_cast<int>(std::min<long>(f->size, INT32_MAX)) : 0;
}

FileKind FileType(const std::string& path) {
    struct stat st {};
    // Anything that is neither a directory nor a regular file, such as a device, reports as
    // kFileNone.
    if (path.empty() || stat(HostPath(path).c_str(), &st) != 0) return kFileNone;
    if (S_ISDIR(st.st_mode)) return kFileDirectory;
    if (S_ISREG(st.st_mode)) return kFileRegular;
    return kFileNone;
}

std::vector<std::string> ReadDir(const std::string& path) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::directory_iterator it(HostPath(path.empty() ? "." : path), ec);
    // increment(ec) is used instead of ++ so that errors come back as codes, not exceptions.
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    // An error at any point gives an empty list, never a partial one; the names are sorted so
    // their order is stable.
    if (ec) return {};
    std::sort(names.begin(), names.end());
    return names;
}

bool RenameFile(const std::string& from, const std::string& to) {
    // rename() replaces the target in one step: readers see the old or the new file, never half.
    return std::rename(HostPath(from).c_str(), HostPath(to).c_str()) == 0;
}

bool DeleteFile(const std::string& path) {
    // Only regular files are removed; directories and missing paths give false.
    if (FileType(path) != kFileRegular) return false;
    return std::remove(HostPath(path).c_str()) == 0;
}

std::string TempPathFor(const std::string& path) {
    // The process id keeps two running copies apart, so "game.cfg" becomes "game.cfg.<pid>.tmp".
    return path + "." + std::to_string(getpid()) + ".tmp";
}

bool ProcessRuns(int pid) {
    // kill with a pid of 0 or below signals a group of processes, so those pids are refused before
    // asking.
    if (pid <= 0) return false;
    // Signal 0 only asks: a process of another user answers "not permitted" but runs.
    return kill(pid, 0) == 0 || errno == EPERM;
}

void common_detail::ResetFiles() {
    // Dropping every entry closes each open stream through CloseStdio, and no failure is reported.
    Files().Clear();
}

}  // namespace platform
