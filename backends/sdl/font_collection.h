#pragma once
// The family names of the faces in a font collection (.ttc) or single font file, read from each
// face's name table with a few small reads: finding the face for a script this way opens no face
// (opening one of the CJK faces builds megabytes of tables).
#include <string>
#include <vector>

namespace sdlapp {

// One entry per face, in the file's order: the face's family names (the typographic family and the
// plain family, where present). Empty when the file cannot be read as a font.
std::vector<std::vector<std::string>> fontFamilyNames(const std::string& path);

}  // namespace sdlapp
