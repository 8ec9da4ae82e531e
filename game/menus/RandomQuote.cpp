/*
 * Shows the next quote at each Start, using a static counter that outlives the component and so
 * carries on from one instance to the next.
 */
#include "game/menus/RandomQuote.h"

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/render/TextMesh.h"

// Not translated: they read the same in every language.
const char* const RandomQuote::quotes[QUOTE_COUNT] = {
    "柯舟我吃定了！！",     "我比你们\n跑的都快！",     "你很有想法，\n和我学做菜吧。",
    "连一百块\n都不给我！", "十二块吃不完\n切八块吧！", "鸽子为什么\n那么大？",
    "我去买几个橘子。",     "村口集合，\n自带水泥！",
};

namespace {
engine::ResetHook resetQuotes(&RandomQuote::ResetStatics);
}

void RandomQuote::Start() {
    if (auto* q = quote.Get()) q->text = quotes[current];
    // Wraps after the last quote: (7 + 1) % 8 = 0. The counter advances even without a text to
    // fill.
    current = (current + 1) % QUOTE_COUNT;
}

HT_COMPONENT(RandomQuote) {
    t.Field("quote", &RandomQuote::quote);
}
