/*
 * Reads the table of screens line by line: a line is trimmed, cut at '|' into three columns, and
 * the last two are cut again into words and commands.
 */
#include "apps/layout/screen_table.h"

#include <sstream>

namespace layout {

namespace {

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) parts.push_back(trim(part));
    // getline yields no empty part after a final separator, so it is added here; "a | b |" then
    // has three columns, the last empty.
    if (!s.empty() && s.back() == sep) parts.push_back("");
    return parts;
}

}  // namespace

// Screens are appended to `out`; those read before a faulty line stay there.
bool readScreenTable(const std::string& text, std::vector<Screen>& out, std::string& error, const std::string& folder) {
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        auto columns = split(line, '|');
        if (columns.size() != 3 || columns[0].empty()) {
            error = "line " + std::to_string(n) + ": expected \"name | options | commands\"";
            return false;
        }
        Screen s;
        s.name = columns[0];
        std::istringstream words(columns[1]);
        // substr(1) keeps the slash: "./x.json" with folder "data" becomes "data/x.json".
        for (std::string w; words >> w;) s.options.push_back(w.rfind("./", 0) == 0 ? folder + w.substr(1) : w);
        for (auto& c : split(columns[2], ';'))
            if (!c.empty()) s.commands.push_back(c);
        out.push_back(std::move(s));
    }
    return true;
}

}  // namespace layout
