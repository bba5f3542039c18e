// engine/io/files.h
// The save folder and the few file operations the game needs. Names the game passes are
// relative to the save folder; "real paths" are already resolved and used as they are.
// Nothing here throws: a failure is a false or an empty result.
#pragma once

#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <utility>

namespace ritmo {

// Set once at start-up, before any file is opened (from --save-dir or the platform's
// default). An empty dir goes back to the default. Not guarded for use from two threads.
void set_save_folder(const std::string& dir);

// $XDG_DATA_HOME/ritmo when that variable holds an absolute path, else
// $HOME/.local/share/ritmo, else "./save".
const std::string& save_folder();

// The data folder of an installed game: "data" beside the executable (the Windows zip),
// else "../share/ritmo" from the executable's folder (a Linux package); empty when neither
// is there, as in a build folder.
std::string installed_data_folder();

// A name relative to the save folder becomes a path inside it; an absolute name is kept.
// For a relative name the folder that will hold the file is created when missing.
std::string save_path(const std::string& name);

// A new, empty folder of this process's own in the system's temporary folder, named
// PREFIX-PID-XXXXXXXX (as mkdtemp, on every system); empty when none could be made.
std::string make_temp_folder(const std::string& prefix);

// Whether a regular file of that name is in the save folder.
bool file_exists(const std::string& name);

// Removes the file of that name from the save folder; false when there was none to remove
// (a folder of that name is left alone).
bool file_delete(const std::string& name);

// The folder part of a name, with its trailing '/': "levels/3.ini" -> "levels/",
// "/a/b.ini" -> "/a/", "3.ini" -> "".
std::string filename_path(const std::string& name);

// No save, room or settings file comes near this size. A larger one is refused as
// unreadable, so a damaged or foreign file of many gigabytes cannot take the memory.
inline constexpr std::uintmax_t max_read_bytes = std::uintmax_t{16} << 20;

// What a read that ran out of memory gives as its reason.
inline constexpr const char* not_enough_memory_to_read = "not enough memory to read it";

// Thrown, with the file's name, by the readers the program cannot go on without (room
// files, input scripts) when the memory left does not hold the file: the program says so
// and ends with status 2 instead of aborting. The save file never throws: it gives the
// defaults and is kept.
class ReadingOutOfMemory : public std::bad_alloc {
public:
    explicit ReadingOutOfMemory(std::string file) : file_(std::move(file)) {}
    const std::string& file() const { return file_; }
    const char* what() const noexcept override { return "not enough memory to read a file"; }

private:
    std::string file_;
};

// The whole content of a regular file, or nothing when it is missing, is not a regular
// file (a folder, a pipe, a device), is larger than max_read_bytes or cannot be read; `why`
// then says which. A pipe is refused at once, without waiting for a writer.
std::optional<std::string> read_whole_file(const std::string& real_path, std::string* why = nullptr);

// Replaces the file with the given contents so that a crash or a full disk leaves either
// the old file or the new one, never half of one: the contents go to NAME.tmp-PID-XXXXXXXX
// in the same folder, are flushed to the disk, and the temporary file is renamed over NAME.
// - A symbolic link is followed and its target replaced; the link stays a link.
// - The new file takes the old one's permissions.
// - After the rename, temporary files of the same NAME that a killed write left behind
//   (their process is gone) are removed.
// - Only a regular file (or nothing) is replaced: a named pipe, a device or a folder
//   there is left as it is and the write fails.
// On failure the temporary file is removed, the old file is untouched, `why` says what
// went wrong and false is returned.
bool write_file_atomic(const std::string& real_path, const std::string& contents, std::string* why = nullptr);

// Makes a new file with the contents and the permissions `mode`; false when the name is
// taken or the write fails, leaving nothing behind then.
bool write_file_new(const std::string& real_path, const std::string& contents, unsigned mode,
                    std::string* why = nullptr);

}  // namespace ritmo
