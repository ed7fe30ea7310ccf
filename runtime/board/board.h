// The board directory: board.ini and the folders it names.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/data.h"
#include "runtime/dos/dos_path.h"

namespace runtime {

struct Board {
  std::filesystem::path dir;                ///< absolute
  DriveMap drives;
  std::string system_dir;                   ///< as the modules see it, ending in a separator
  std::string addon_dir;                    ///< likewise
  std::filesystem::path system_path;        ///< the folders and files on disk
  std::filesystem::path addon_path;
  std::filesystem::path screens_path;
  std::filesystem::path users_path;
  std::filesystem::path log_path;
  std::filesystem::path local_download_path;
  char filemenu_build = 'A';                ///< which build answers to QUILMAR
  host::Language language = host::Language::kGerman;  ///< the system's own texts unless "en"
  std::vector<std::string> download_command;  ///< program and options; file paths follow
};

inline constexpr const char* kBoardIni = "board.ini";

/// Loads board.ini and checks that its folders exist; nullopt with `error` set when the board
/// is missing or broken.
std::optional<Board> load_board(const std::filesystem::path& dir, std::string& error);

/// The native form of a path written in board.ini or a board file.
std::optional<std::filesystem::path> board_path(const Board& board, std::string_view path);

}  // namespace runtime
