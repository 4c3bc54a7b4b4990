#pragma once
// A compiled scene: a flat, pre-ordered list of object templates whose component fields are ready
// initialisers. Instantiating one needs no parsing and no lookups by name.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/rect_transform.h"
#include "engine/scene/type_info.h"

namespace eng {

struct ComponentTemplate {
    const TypeInfo* type = nullptr;
    std::vector<FieldInit> inits;
};

struct ObjectTemplate {
    std::string name;
    int parent = -1;  // index in the template, -1 for a root
    bool active = true;
    int sortOrder = 0;
    RectTransform rect;
    std::vector<ComponentTemplate> components;
};

struct SceneTemplate {
    std::string name;
    std::vector<ObjectTemplate> objects;
    std::vector<std::string> files;  // every file it was built from
};

}  // namespace eng
