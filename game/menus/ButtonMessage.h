#pragma once
// Binds the button on its object to a method of another object's components, by name, so a
// scene can wire a tuning screen's buttons to handlers such as "OnSave" without code.
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

class ButtonMessage : public engine::Component {
    HT_REFLECT(ButtonMessage);

public:
    void Awake() override;

private:
    engine::Ref<engine::GameObject> _target;
    std::string _method;
    std::string _argument;
    engine::Subscription _up;
};
