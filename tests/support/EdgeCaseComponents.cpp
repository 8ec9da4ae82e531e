/*
 * Registers the test components' fields and the enum's names with the object model, and defines
 * what RbDebris leaves behind.
 */
#include "support/EdgeCaseComponents.h"

#include "engine/core/Registry.h"

namespace testsupport {

void RbDebris::OnDestroy() {
    engine::GameObject* d = engine::GameObject::Create("debris");
    // With chain 2, the successors carry 1 and then 0; the last leaves a plain object.
    if (chain > 0) d->AddComponent<RbDebris>()->chain = chain - 1;
}

HT_COMPONENT(RbDebris) {
    t.Field("chain", &RbDebris::chain);
}

HT_ENUM(RbMood, {"CALM", RbMood::CALM}, {"ANGRY", RbMood::ANGRY});

HT_COMPONENT(RbFields) {
    t.Field("big", &RbFields::big)
        .Field("wide", &RbFields::wide)
        .Field("speed", &RbFields::speed)
        .Field("mood", &RbFields::mood)
        .Field("list", &RbFields::list)
        .Field("links", &RbFields::links);
}

}  // namespace testsupport
