#pragma once
// The screens the layout check visits besides the rooms: one line each, as in scripts/screenshots,
//   name | game options | driver commands separated by ';'
// ("restart" ends the game there and starts it again on the same data folder). '#' starts a note.
// An option word that begins with "./" names a file beside the table (e.g. a remote configuration).
#include <string>
#include <vector>

namespace layout {

struct Screen {
    std::string name;
    std::vector<std::string> options;   // game options, e.g. --scene Title, --ads nofill
    std::vector<std::string> commands;  // driver commands and "restart"
};

// The table's screens; false with the line at fault in `error`. `folder` is the table's own folder,
// where "./" option words are looked for.
bool readScreenTable(const std::string& text, std::vector<Screen>& out, std::string& error,
                     const std::string& folder = ".");

}  // namespace layout
