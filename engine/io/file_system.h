// engine/io/file_system.h
// What the file functions of files.h need from the operating system, with one
// implementation for POSIX systems (files_posix.cpp) and one for Windows
// (files_windows.cpp). Names are UTF-8 everywhere in the game; only these functions turn
// them into what the system takes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace ritmo::file_system {

// The platform's per-user folder for the game, or "./save" when it cannot be told.
std::string default_save_folder();

// The folder the running executable is in; empty when the system does not say.
std::filesystem::path executable_folder();

// A UTF-8 name as a path of the standard library, and back.
std::filesystem::path native_path(const std::string& utf8);
std::string utf8_name(const std::filesystem::path& path);

// The program's arguments in UTF-8 (Windows hands main them in its ANSI code page, which
// cannot spell every name; they are taken again from the wide command line there).
std::vector<std::string> utf8_arguments(int argc, char** argv);

// The characters that end a folder's name in a path.
std::string_view folder_separators();

// This process's id, and whether the process of an id has ended (false when unsure).
long process_id();
bool process_gone(long pid);

// Removes a regular file; false when it could not.
bool remove_file(const std::string& path);

// After a rename the folder entry itself must reach the disk where the system asks for it.
void sync_folder(const std::string& folder);

// A name the system would take for something other than a file in its folder (Windows'
// device names such as "CON" or "lpt1.ini", a name ending in a dot or a space): nothing is
// read from or written to it. Never true on POSIX systems.
bool reserved_name(const std::string& path);

// Shared by both (files.cpp): the suffix of a temporary file's name, "PID-XXXXXXXX", and
// the removal of the temporary files of a path that killed writes left behind.
std::string temp_suffix();
void remove_stale_temps(const std::string& real_path);

}  // namespace ritmo::file_system
