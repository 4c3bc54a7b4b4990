#include "engine/scene/scene_manager.h"

#include "engine/platform/platform.h"
#include "engine/scene/world.h"

namespace eng {

namespace {

struct TemplateCtx : InstanceCtx {
    std::vector<GameObject*>* made;
    GameObject* object(int index) override {
        return index >= 0 && index < static_cast<int>(made->size()) ? (*made)[index] : nullptr;
    }
};

}  // namespace

SceneManager::SceneManager(World& w) : world_(w), loader_(std::make_unique<SceneLoader>("content")) {}
SceneManager::~SceneManager() = default;

void SceneManager::setLoader(std::unique_ptr<SceneLoader> loader) { loader_ = std::move(loader); }

std::vector<SceneError> SceneManager::prepare(const std::string& name) {
    std::vector<SceneError> errors;
    loader_->compileScene(name, errors);
    return errors;
}

void SceneManager::loadScene(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene = name;
    pending_.push_back(op);
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncLoad>();
    op->scene = name;
    auto errors = prepare(name);  // the background part: compiling (cached after the first time)
    op->progress = 0.9f;
    if (!errors.empty()) world_.log(errors.front().text());
    pending_.push_back(op);
    return op;
}

void SceneManager::processPending() {
    if (pending_.empty()) return;
    auto op = pending_.front();
    if (!op->allowSceneActivation) return;
    pending_.erase(pending_.begin());
    performLoad(op->scene);
    op->progress = 1;
    op->isDone = true;
}

void SceneManager::performLoad(const std::string& name) {
    std::vector<SceneError> errors;
    auto tpl = loader_->compileScene(name, errors);
    if (!tpl) {
        for (auto& e : errors) world_.log("Scene '" + name + "' cannot be loaded: " + e.text());
        return;
    }
    // Single mode: everything not marked to survive goes first.
    auto roots = world_.roots();
    for (auto* r : roots)
        if (!r->dontDestroyOnLoad) world_.destroyImmediate(r);
    ++sceneId_;
    active_ = name;
    instantiate(*tpl);
    world_.platform().emit({{"type", "scene"}, {"name", name}});
    loaded_.onNext(name);
}

std::vector<GameObject*> SceneManager::instantiate(const SceneTemplate& tpl, GameObject* parent) {
    // The lists of the last instantiation are reused (a nested one, from an awake, makes its own).
    std::vector<GameObject*> made = std::move(spareMade_);
    std::vector<uint32_t> childCount = std::move(spareCounts_);
    made.clear();
    made.reserve(tpl.objects.size());
    std::vector<GameObject*> tops;
    // Child counts first, so every children list is allocated once.
    childCount.assign(tpl.objects.size(), 0);
    for (auto& ot : tpl.objects)
        if (ot.parent >= 0) ++childCount[ot.parent];
    // Objects with their components in one pass (templates are in pre-order, so parents come
    // first); field values go in once every object exists, as references may point ahead.
    for (size_t i = 0; i < tpl.objects.size(); ++i) {
        const ObjectTemplate& ot = tpl.objects[i];
        GameObject* p = ot.parent < 0 ? parent : made[ot.parent];
        GameObject* o = world_.createObject(ot.name, p);
        o->constructing = true;
        o->rect = ot.rect;
        o->activeSelf_ = ot.active;
        o->sortOrder = ot.sortOrder;
        o->children_.reserve(childCount[i]);
        o->components_.reserve(ot.components.size());
        for (auto& ct : ot.components) {
            auto c = ct.type->create();
            c->object_ = o;
            o->components_.push_back(std::move(c));
        }
        made.push_back(o);
        if (ot.parent < 0) tops.push_back(o);
    }
    world_.treeChanged();  // the components above joined objects already counted as made
    TemplateCtx ctx;
    ctx.made = &made;
    for (size_t i = 0; i < tpl.objects.size(); ++i) {
        auto& comps = made[i]->components_;
        for (size_t k = 0; k < tpl.objects[i].components.size(); ++k)
            for (auto& init : tpl.objects[i].components[k].inits) init(*comps[k], ctx);
    }
    for (auto* o : made) o->constructing = false;
    spareMade_ = std::move(made);
    spareCounts_ = std::move(childCount);
    for (auto* t : tops) world_.activateSubtree(t);
    return tops;
}

GameObject* SceneManager::instantiatePrefab(const std::string& name, GameObject* parent) {
    std::vector<SceneError> errors;
    auto tpl = loader_->compilePrefab(name, errors);
    if (!tpl) {
        for (auto& e : errors) world_.log("Prefab '" + name + "' cannot be made: " + e.text());
        return nullptr;
    }
    auto tops = instantiate(*tpl, parent);
    return tops.empty() ? nullptr : tops.front();
}

}  // namespace eng
