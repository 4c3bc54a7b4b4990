// trickhouse-format-content: prints content JSON files in the one canonical layout
// (apps/format/content_layout.h), scene files in their shortest form first
// (apps/format/scene_shorthand.h). With --check it changes nothing and names every file that is
// not in that form. Exits 0 when all files are (or now are) formatted, 1 when --check found one
// that is not, 2 when a file cannot be read or parsed (that file is left as it is).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "apps/format/content_layout.h"
#include "apps/format/scene_shorthand.h"

namespace {

bool readAll(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return static_cast<bool>(in) || in.eof();
}

bool writeAll(const std::string& path, const std::string& text) {
    const std::string temp = path + ".formatting";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    return std::rename(temp.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool check = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check") check = true;
        else if (a == "-h" || a == "--help") {
            std::cout << "usage: trickhouse-format-content [--check] FILE...\n";
            return 0;
        } else files.push_back(a);
    }
    int unformatted = 0, failed = 0, rewritten = 0;
    for (const auto& path : files) {
        std::string text, error;
        nlohmann::ordered_json value;
        if (!readAll(path, text)) {
            std::cerr << path << ": cannot be read\n";
            ++failed;
            continue;
        }
        if (!fmt_content::parseContent(text, value, error)) {
            std::cerr << path << ": " << error << "\n";
            ++failed;
            continue;
        }
        fmt_content::shortenScene(value);
        std::string canonical = fmt_content::layout(value);
        if (canonical == text) continue;
        if (check) {
            std::cout << "not formatted: " << path << "\n";
            ++unformatted;
        } else if (!writeAll(path, canonical)) {
            std::cerr << path << ": cannot be written\n";
            ++failed;
        } else {
            ++rewritten;
        }
    }
    if (check && unformatted)
        std::cout << unformatted << " file(s) not formatted; run scripts/format-content to fix them\n";
    if (!check && rewritten) std::cout << "formatted " << rewritten << " file(s)\n";
    if (failed) return 2;
    return unformatted ? 1 : 0;
}
