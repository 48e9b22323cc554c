/*
 * Reads, writes, lists and removes files named in GBK, converting each name to the UTF-8 one on
 * disk. A Folder keeps a directory descriptor open so the *_in functions work relative to it, and
 * each of them first refuses a name that is_plain_file_name rejects. Fd closes one descriptor on
 * every way out; read_open_file and write_open_file do the I/O on it, retrying on EINTR.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/codepage.h"
#include "platform/files_testing.h"

namespace tumbrix::files {
namespace {

// Closes a descriptor on every way out.
class Fd {
  public:
    // A negative fd, from a failed open, is never closed, so callers can wrap an open's result at
    // once.
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// O_NONBLOCK keeps a FIFO from blocking the open; it is refused on reading.
constexpr int kReadFlags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
constexpr int kWriteFlags = O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW;

Bytes read_open_file(const Fd& fd) {
    if (fd.get() < 0) return {};
    struct stat st {};
    // Anything but a regular file, a FIFO or device for instance, reads as empty.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return {};
    Bytes data;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // A read error discards what came before, so a failure and an empty file give the same
            // empty result.
            return {};
        }
        data.append(buffer, static_cast<size_t>(n));
    }
    return data;
}

bool write_open_file(const Fd& fd, std::string_view data) {
    if (fd.get() < 0) return false;
    size_t done = 0;
    // write may take fewer bytes than asked; the loop resumes from done until all are written.
    while (done < data.size()) {
        const ssize_t n = ::write(fd.get(), data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

std::string file_system_name(std::string_view gbk_name) {
    return codepage::gbk_to_utf8(gbk_name);
}

}  // namespace

// O_NOFOLLOW refuses a folder reached through a symbolic link in its last step; the descriptor
// stays open for the Folder's life.
std::optional<Folder> Folder::open(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    return Folder(fd, path);
}

Folder::~Folder() {
    if (fd_ >= 0) ::close(fd_);
}

Folder::Folder(Folder&& other) noexcept : fd_(other.fd_), path_(std::move(other.path_)) {
    other.fd_ = -1;
}

Folder& Folder::operator=(Folder&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        path_ = std::move(other.path_);
        other.fd_ = -1;
    }
    return *this;
}

Bytes read_whole_file(const std::filesystem::path& file) {
    // Unlike read_file_in, this open follows a symbolic link.
    return read_open_file(Fd(::open(file.c_str(), kReadFlags)));
}

Bytes read_file_in(const Folder& folder, std::string_view gbk_name) {
    if (!is_plain_file_name(gbk_name)) return {};
    const std::string name = file_system_name(gbk_name);
    return read_open_file(Fd(::openat(folder.descriptor(), name.c_str(), kReadFlags | O_NOFOLLOW)));
}

bool write_whole_file(const std::filesystem::path& file, std::string_view data) {
    return write_open_file(Fd(::open(file.c_str(), kWriteFlags, 0600)), data);
}

Saved save_file(const std::filesystem::path& path, std::string_view data) {
    // O_NONBLOCK: a FIFO without a reader must not block the open.
    const Fd fd(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644));
    // O_NOFOLLOW makes open fail with ELOOP on a symbolic link, which the caller learns as
    // Saved::link.
    if (fd.get() < 0) return errno == ELOOP ? Saved::link : Saved::failed;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) return Saved::failed;
    // The file is emptied only once it is known to be regular; 0644 applies only when it is
    // created.
    if (::ftruncate(fd.get(), 0) != 0) return Saved::failed;
    return write_open_file(fd, data) ? Saved::yes : Saved::failed;
}

bool write_file_in(const Folder& folder, std::string_view gbk_name, std::string_view data) {
    if (!is_plain_file_name(gbk_name)) return false;
    const std::string name = file_system_name(gbk_name);
    return write_open_file(Fd(::openat(folder.descriptor(), name.c_str(), kWriteFlags, 0600)),
                           data);
}

bool entry_exists(const std::filesystem::path& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool entry_exists_in(const Folder& folder, std::string_view gbk_name) {
    if (!is_plain_file_name(gbk_name)) return {};
    const std::string name = file_system_name(gbk_name);
    struct stat st {};
    return ::fstatat(folder.descriptor(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

std::optional<std::uintmax_t> file_size_in(const Folder& folder, std::string_view gbk_name) {
    if (!is_plain_file_name(gbk_name)) return std::nullopt;
    const std::string name = file_system_name(gbk_name);
    struct stat st {};
    if (::fstatat(folder.descriptor(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<std::uintmax_t>(st.st_size);
}

std::vector<Text> regular_file_names_in(const Folder& folder) {
    std::vector<Text> names;
    // The listing gets a descriptor of its own, so the folder's stays open.
    const int fd = ::openat(folder.descriptor(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return names;
    // fdopendir takes fd over, so closedir closes it; only when fdopendir fails is fd closed here.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        struct stat st {};
        // Entries are checked relative to the folder without following links, so directories,
        // links and other non-regular entries are left out.
        if (::fstatat(folder.descriptor(), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(st.st_mode))
            continue;
        const std::string utf8 = entry->d_name;
        const Text gbk = codepage::utf8_to_gbk(utf8);
        // A name is kept only when GBK holds it exactly: one with a character GBK lacks gets "?"
        // and fails the round trip, so it could not be reached by its GBK name.
        if (file_system_name(gbk) == utf8) names.push_back(gbk);
    }
    ::closedir(dir);
    return names;
}

bool remove_file_in(const Folder& folder, std::string_view gbk_name) {
    if (!is_plain_file_name(gbk_name)) return false;
    const std::string name = file_system_name(gbk_name);
    // Flags 0 make unlinkat refuse a folder, and a symbolic link is removed itself, not what it
    // points to.
    return ::unlinkat(folder.descriptor(), name.c_str(), 0) == 0;
}

bool is_plain_file_name(std::string_view gbk_name) {
    if (gbk_name.empty() || gbk_name == "." || gbk_name == "..") return false;
    if (gbk_name.find('\0') != std::string_view::npos) return false;
    if (gbk_name.find('/') != std::string_view::npos) return false;  // never a GBK trail byte
    if (text_find(gbk_name, "\\") != -1) return false;
    const std::string name = file_system_name(gbk_name);
    // The 255 limit counts the UTF-8 bytes on disk: 85 two-byte GBK characters, 170 bytes, become
    // 255 UTF-8 bytes, so one more would be refused.
    return name.size() <= 255 && name.find('/') == std::string::npos;
}

std::filesystem::path path_in(const std::filesystem::path& folder, std::string_view gbk_name) {
    return folder / file_system_name(gbk_name);
}

}  // namespace tumbrix::files
