#pragma once
// An older button click that scene buttons call directly; it plays on its own source, whatever the
// sound setting.
#include <string>

#include "engine/scene/component.h"
#include "game/core/live_ref.h"

namespace th {

class BtnSe : public eng::Component, public Tracked {
    ENG_TYPE(BtnSe, eng::Component)
public:
    std::string Btn = "btn";  // the click clip
    float volume = 0.5f;      // of its own source

    static BtnSe* instance() { return instance_.get(); }

    void awake() override;
    void ButtonSe();

private:
    static inline LiveRef<BtnSe> instance_;
};

}  // namespace th
