#pragma once
// A crash leaves a replay: the game keeps the player actions of the current play (the store as it
// stood when the play began, as `setpref` lines, then every command since), and when the process
// dies on a signal, a failed check (abort) or a sanitizer report, writes them to the data folder as
// a driver file that replays the crash headless. The next start moves the file aside and says where.
//
// The trail lives in a fixed buffer written by the main thread; the handlers only open, write and
// close, so they are safe to run in a signal.
#include <string>
#include <vector>

namespace eng {
class PrefStore;
}

namespace app {

class App;

namespace crash_replay {

// The file a crash writes in the data folder.
inline constexpr const char* kFileName = "crash-replay.txt";

// Installs the handlers for this process (again: only the folder and the options change). `options`
// are the game options a replay needs (language, seed, ...), written into the file's first lines.
void install(const std::string& dataDir, const std::string& options);
// A new play begins: the trail restarts with these lines (the store's `setpref`s).
void beginPlay(const std::vector<std::string>& setup);
// One driver command of the play.
void record(const std::string& command);
// What the trail holds now, as the file would hold it (for tests and the soak).
std::string text();
// At start-up: a replay left by a crashed run is moved to DIR/crashes/ ; returns its new path, or "".
std::string takeLeftOver(const std::string& dataDir);
// Writes the file now, as a crash would (for tests).
void writeNow();
// The store as driver commands that set it again.
std::vector<std::string> storeAsCommands(eng::PrefStore& prefs);
// For a game that has just started: says where a replay left by the last run went (a log line),
// installs the handlers for its data folder and begins the trail with its store.
void armFor(App& game);

}  // namespace crash_replay
}  // namespace app
