// game/levelflow/completion.h
// The completion object, made when the body reaches the level end or leaves the room.
// For now it only stands at its corner of the view; recording the level and the way
// back to its menu come with the level's completion.
#pragma once

#include "engine/core/instance.h"

namespace ritmo {

class O_GG : public Kind<O_GG, Instance> {
public:
    void on_create() override;
    void on_step() override;
};

}  // namespace ritmo
