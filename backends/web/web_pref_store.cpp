/*
 * Keeps preferences in memory and mirrors each change to the browser's local storage. Opening
 * probes the storage, fetches the game's entries as one JSON text and fills the cache, which
 * answers later reads. Setters change the cache first and then the browser, so a write the browser
 * rejects still holds for the current run.
 */
#include "backends/web/web_pref_store.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <cstdlib>

namespace web {

namespace {

// Every entry of ours is "trickhouse/" + key -> {"i":n} | {"f":x} | {"s":"text"}.
EM_JS(int, js_storage_ok, (), {
    try {
        // Only a real write shows whether storage works, since touching localStorage or calling
        // setItem may throw.
        const k = "trickhouse/.probe";
        localStorage.setItem(k, "1");
        localStorage.removeItem(k);
        return 1;
    } catch (e) {
        return 0;
    }
});
// Returns one JSON object of key to stored text, in heap memory the caller frees.
EM_JS(char*, js_storage_dump, (), {
    const out = {};
    for (let i = 0; i < localStorage.length; i++) {
        const k = localStorage.key(i);
        // 11 is the length of "trickhouse/", so "trickhouse/TUTORIAL_DONE" comes out as
        // "TUTORIAL_DONE".
        if (k.startsWith("trickhouse/")) out[k.substring(11)] = localStorage.getItem(k);
    }
    const text = JSON.stringify(out);
    const n = lengthBytesUTF8(text) + 1;
    const p = _malloc(n);
    stringToUTF8(text, p, n);
    return p;
});
EM_JS(void, js_storage_set, (const char* key, const char* value), {
    try {
        localStorage.setItem("trickhouse/" + UTF8ToString(key), UTF8ToString(value));
    } catch (e) {
        // setItem throws when the quota is full; catching it here keeps the exception out of the
        // C++ callers.
        console.error("preference " + UTF8ToString(key) + " not saved: " + e);
    }
});
EM_JS(void, js_storage_remove, (const char* key), { localStorage.removeItem("trickhouse/" + UTF8ToString(key)); });
// Keys are collected before any is removed, because a removal during the index walk would shift
// the rest and skip some. Other entries of the same origin stay.
EM_JS(void, js_storage_clear, (), {
    const ours = [];
    for (let i = 0; i < localStorage.length; i++)
        if (localStorage.key(i).startsWith("trickhouse/")) ours.push(localStorage.key(i));
    ours.forEach(k => localStorage.removeItem(k));
});

}  // namespace

std::unique_ptr<WebPrefStore> WebPrefStore::open(const std::function<void(const std::string&)>& log) {
    if (!js_storage_ok()) {
        log("The browser refuses local storage; this run keeps progress in memory only.");
        return nullptr;
    }
    auto store = std::unique_ptr<WebPrefStore>(new WebPrefStore());
    char* raw = js_storage_dump();
    // With exceptions turned off, bad text yields a discarded value, which is not an object, and
    // the store then starts empty.
    nlohmann::json entries = nlohmann::json::parse(raw ? raw : "{}", nullptr, false);
    std::free(raw);
    if (!entries.is_object()) return store;
    for (auto& [key, text] : entries.items()) {
        // Each value is JSON text inside a JSON string, so it needs a second parse.
        nlohmann::json v = text.is_string() ? nlohmann::json::parse(text.get<std::string>(), nullptr, false)
                                            : nlohmann::json();
        // Exactly one member is accepted, so {"i":1,"f":2} is logged and left out without losing
        // the other entries.
        if (v.is_object() && v.size() == 1) {
            if (v.contains("i") && v["i"].is_number_integer()) { store->cache_.setInt(key, v["i"]); continue; }
            if (v.contains("f") && v["f"].is_number()) { store->cache_.setFloat(key, v["f"]); continue; }
            if (v.contains("s") && v["s"].is_string()) { store->cache_.setString(key, v["s"]); continue; }
        }
        log("The stored preference " + key + " is not readable and is left out.");
    }
    return store;
}

// The one-letter member records the type, so a float 2 comes back as a float and not as an int.
void WebPrefStore::write(const std::string& key, const eng::PrefValue& v) {
    nlohmann::json j;
    if (auto* i = std::get_if<int>(&v)) j["i"] = *i;
    else if (auto* f = std::get_if<float>(&v)) j["f"] = *f;
    else j["s"] = std::get<std::string>(v);
    // The replace handler puts U+FFFD in place of invalid UTF-8, where the default would throw.
    // The cache keeps the original bytes until the next load.
    js_storage_set(key.c_str(), j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).c_str());
}

void WebPrefStore::setInt(const std::string& key, int v) {
    cache_.setInt(key, v);
    write(key, v);
}

void WebPrefStore::setFloat(const std::string& key, float v) {
    cache_.setFloat(key, v);
    write(key, v);
}

void WebPrefStore::setString(const std::string& key, const std::string& v) {
    cache_.setString(key, v);
    write(key, v);
}

void WebPrefStore::deleteKey(const std::string& key) {
    cache_.deleteKey(key);
    js_storage_remove(key.c_str());
}

void WebPrefStore::deleteAll() {
    cache_.deleteAll();
    js_storage_clear();
}

}  // namespace web
