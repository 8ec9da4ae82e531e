/*
 * Reads a formation place through its links: Depth climbs parent by parent, counting rows from 1,
 * and HasZombie tests its occupant.
 */
#include "game/herd/HerdNode.h"

#include "game/cellengine/Cell.h"

int HerdNode::Depth() const {
    int depth = 1;
    for (const HerdNode* n = this;;) {
        const HerdNode* up = n->Pyramid.RightParent ? n->Pyramid.RightParent : n->Pyramid.LeftParent;
        if (!up) return depth;
        ++depth;
        n = up;
    }
}

bool HerdNode::HasZombie() const {
    auto* z = Zombie.Get();
    return z && !z->IsDestroying();
}
