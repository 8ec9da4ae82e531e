#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class TextMesh;
}

// A line for the loading screen: each new one shows the next of eight, in turn for the whole process.
class RandomQuote : public engine::Component {
public:
    static constexpr int QUOTE_COUNT = 8;
    static const char* const quotes[QUOTE_COUNT];
    static inline int current = 0;

    engine::Ref<engine::TextMesh> quote;

    void Start() override;
    static void ResetStatics() { current = 0; }
};
