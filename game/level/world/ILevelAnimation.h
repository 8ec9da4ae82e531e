#pragma once
// The contract between a scripted scene placed in the world (an intro) and the level
// controller: the scene asks for the world to stop, plays, and says when it is done.
#include "engine/core/Callback.h"

class ILevelAnimation {
public:
    virtual ~ILevelAnimation() = default;
    // Raised with the scene itself when it wants the world stopped.
    virtual engine::Callback<ILevelAnimation*>& OnStart() = 0;
    // Raised with the scene itself when it has finished.
    virtual engine::Callback<ILevelAnimation*>& OnDone() = 0;
    virtual void StartAnimation() = 0;
    virtual void StopAnimation() = 0;
    virtual void Done() = 0;
    virtual void Skip() = 0;
    virtual void SetActive(bool activate) = 0;
};
