#pragma once
// A scene object: name, active flag, parent and ordered children, a rect transform, components.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/handle.h"
#include "engine/scene/rect_transform.h"

namespace eng {

class Component;
class World;

class GameObject {
public:
    GameObject(World& world, Handle h, std::string name) : world_(world), handle_(h), name_(std::move(name)) {}
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& world() const { return world_; }
    Handle handle() const { return handle_; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Enables or disables the object; components get their enable/disable (and first awake) at once.
    void setActive(bool active);

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    int siblingIndex() const;
    // Moves the object to place `index` among its siblings (clamped), which sets its draw order.
    void setSiblingIndex(int index);
    // Moves the object under another parent (or to the roots when null), at the end of its children.
    void setParent(GameObject* parent);
    // Child at a relative path such as "room0/boy"; null when absent.
    GameObject* find(std::string_view path) const;
    GameObject* childByName(std::string_view name) const;
    std::string path() const;  // from its root, names joined by '/'

    RectTransform rect;
    // Transform from this object's local space (origin at its top-left corner) to the canvas.
    Affine worldMatrix() const;
    // The same, given the parent's world matrix and size: for walks that go top-down.
    Affine worldMatrixUnder(const Affine& parentWorld, Vec2 parentSize) const;
    Vec2 size() const;                 // resolved width and height
    Vec2 worldPosition() const;        // the pivot on the canvas
    void setWorldPosition(Vec2 p);     // moves the pivot to a canvas point
    Rect worldBounds() const;          // axis-aligned bounds on the canvas
    bool containsWorldPoint(Vec2 p) const;

    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* addComponent();
    Component* addComponent(std::unique_ptr<Component> c);
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool dontDestroyOnLoad = false;
    int sortOrder = 0;     // draw order among root objects; higher draws on top
    int sceneId = 0;       // which load created it
    bool pendingDestroy = false;
    bool constructing = false;  // being built by a loader: awake waits until it is done

private:
    friend class World;
    friend class SceneManager;
    World& world_;
    Handle handle_;
    std::string name_;
    bool activeSelf_ = true;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
