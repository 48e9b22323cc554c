/*
 * Finds the folders Tumbrix keeps files in, using Qt's standard locations unless a test has set
 * its own paths under the shared mutex. private_folder creates the base path and a "tumbrix"
 * folder under it, then opens that folder without following a link. It returns the open folder
 * only once its descriptor shows a folder owned by the effective user, with group and others shut
 * out.
 */
#include "platform/folders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <cerrno>
#include <mutex>
#include <system_error>

namespace tumbrix::folders {
namespace {

// Guards both test overrides; an empty override means the platform's location is used.
std::mutex g_mutex;
std::filesystem::path g_private_base;
std::filesystem::path g_documents;

std::filesystem::path platform_path(QStandardPaths::StandardLocation location) {
    const QString path = QStandardPaths::writableLocation(location);
    // An empty path tells callers that the platform reports no such location.
    if (path.isEmpty()) return {};
    return std::filesystem::path(path.toStdString());
}

std::filesystem::path private_base() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_private_base.empty()) return g_private_base;
    }
    // The lock is released before Qt is asked, so only the override read is guarded.
    return platform_path(QStandardPaths::GenericCacheLocation);
}

}  // namespace

std::optional<files::Folder> private_folder() {
    const std::filesystem::path base = private_base();
    if (base.empty() || !base.is_absolute()) return std::nullopt;
    std::error_code error;
    // The error is ignored: a base that could not be made makes mkdir below fail with ENOENT,
    // which refuses the folder.
    std::filesystem::create_directories(base, error);
    const std::filesystem::path folder = base / "tumbrix";
    // EEXIST is accepted because whatever already stands there is checked through the descriptor
    // below.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;

    // Checked through a descriptor opened without following a link, so what
    // is checked is what gets tightened and what is used.
    std::optional<files::Folder> open = files::Folder::open(folder);
    if (!open) return std::nullopt;
    const int fd = open->descriptor();
    struct stat st {};
    bool usable = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    // Any group or other bit is removed, e.g. mode 0755 masks to 055 and becomes 0700; a failed
    // fchmod refuses the folder.
    if (usable && (st.st_mode & 077) != 0) usable = ::fchmod(fd, 0700) == 0;
    if (!usable) return std::nullopt;
    return open;
}

std::filesystem::path config_folder() {
    const std::filesystem::path base = platform_path(QStandardPaths::GenericConfigLocation);
    if (base.empty() || !base.is_absolute()) return {};
    return base / "tumbrix";
}

std::filesystem::path documents_folder() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_documents.empty()) return g_documents;
    }
    return platform_path(QStandardPaths::DocumentsLocation);
}

void override_folders_for_tests(const std::filesystem::path& private_base,
                                const std::filesystem::path& documents) {
    std::lock_guard lock(g_mutex);
    g_private_base = private_base;
    g_documents = documents;
}

}  // namespace tumbrix::folders
