#pragma once
// Whole-file reads and writes at the file-system edge. Paths are the file
// system's own (UTF-8); GBK names are converted by the caller.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "text/text.h"

namespace tumbrix::files {

// A folder held open by its descriptor. Files named in it are reached through
// the descriptor, so the folder that was checked is the folder used, whatever
// its path comes to name later. Closed with the object.
class Folder {
  public:
    // Nothing when `path` is missing, not a folder or a symbolic link.
    static std::optional<Folder> open(const std::filesystem::path& path);
    ~Folder();
    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&& other) noexcept;
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    int descriptor() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }

  private:
    Folder(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    std::filesystem::path path_;
};

// The whole content of a regular file; empty bytes when it is missing,
// unreadable or not a regular file (a FIFO or a device is never read).
Bytes read_whole_file(const std::filesystem::path& file);

enum class Saved { yes, link, failed };

// Writes `data` as the whole content of the file at `path`, created (mode
// 0644) when missing. The path is opened without following a symbolic link,
// so a link there is never written through: it gives `link`. Anything else
// that is not a regular file (a FIFO, a device, a folder), or a write that
// fails, gives `failed`.
Saved save_file(const std::filesystem::path& path, std::string_view data);

// The same for the file of GBK name `gbk_name` in `folder`, which is never
// reached through a symbolic link: a link of that name reads as nothing. These
// functions refuse a name that is no plain file name (is_plain_file_name).
Bytes read_file_in(const Folder& folder, std::string_view gbk_name);

// Creates the file of GBK name `gbk_name` in `folder` (mode 0600) or replaces
// its whole content. Refuses to follow a symbolic link at the last step. False
// when anything failed.
bool write_file_in(const Folder& folder, std::string_view gbk_name, std::string_view data);

// True when anything of that name exists in `folder`, a dangling symbolic link
// included.
bool entry_exists_in(const Folder& folder, std::string_view gbk_name);

// The size of the regular file of that name in `folder`; nothing when there is
// none (a symbolic link is never followed).
std::optional<std::uintmax_t> file_size_in(const Folder& folder, std::string_view gbk_name);

// The GBK names of the regular files directly in `folder` (no links, no
// folders), in no particular order. A name GBK cannot hold is left out.
std::vector<Text> regular_file_names_in(const Folder& folder);

// Removes the entry of that name from `folder` when it is a file or a link (a
// link itself, never its target). False when nothing was removed.
bool remove_file_in(const Folder& folder, std::string_view gbk_name);

// True for a name that stays inside its folder: not empty, not "." or "..",
// no "/", "\" or NUL, at most 255 bytes as a file-system (UTF-8) name. "\" is
// looked for character by character, since a GBK trail byte can be 0x5C.
bool is_plain_file_name(std::string_view gbk_name);

// The GBK name `gbk_name` inside `folder`.
std::filesystem::path path_in(const std::filesystem::path& folder, std::string_view gbk_name);

}  // namespace tumbrix::files
