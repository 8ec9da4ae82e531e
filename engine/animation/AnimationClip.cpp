/*
 * Turns a play time into a pose. LocalTime first maps the running time into the clip, then Sample
 * walks the tracks, finds each target below the root, asks FindKey for the key and blend at that
 * time and writes the value to the object. Position, rotation and scale are blended between two
 * keys, while the active flag and the sprite hold the earlier key. Sampling keeps no state in the
 * clip, so several objects can play the same one.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

std::string AnimationClip::name() const {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// With a looping clip of length 1, play time 2.5 gives 0.5 and play time 2 gives 1. The early
// return also keeps fmod from dividing by a zero length.
double AnimationClip::LocalTime(double playTime) const {
    if (length <= 0 || playTime <= 0) return 0;
    if (!loop) return std::min(playTime, static_cast<double>(length));
    double t = std::fmod(playTime, static_cast<double>(length));
    // The very end of a pass shows the last frame, not the first one of the next pass.
    if (t == 0 && playTime > 0) t = length;
    return t;
}

// For keys at 0, 1 and 3 and t = 2, the first later key is the one at 3, so index is 1 and blend
// is (2 - 1) / (3 - 1) = 0.5. Times must be ascending for the binary search.
void AnimationClip::FindKey(const std::vector<float>& times, double t, size_t& index, float& blend) {
    index = 0;
    blend = 0;
    if (times.empty()) return;
    auto it = std::upper_bound(times.begin(), times.end(), t);  // first key after t
    if (it == times.begin()) return;                            // before the first key: hold it
    index = static_cast<size_t>(it - times.begin()) - 1;
    if (it == times.end()) return;  // after the last key: hold it
    double span = *it - times[index];
    blend = span > 0 ? static_cast<float>((t - times[index]) / span) : 0.0f;
}

namespace {

Transform* Resolve(GameObject* root, const std::string& path) {
    if (path.empty()) return root->transform();
    return root->transform()->Find(path);
}

}  // namespace

void AnimationClip::Sample(GameObject* root, double t) const {
    if (!root) return;
    for (const AnimationTrack& track : tracks) {
        if (track.times.empty()) continue;
        Transform* target = Resolve(root, track.path);
        if (!target) continue;
        size_t i;
        float blend;
        FindKey(track.times, t, i, blend);
        // On the last key this stays at the same index, so the blend below never reads past the
        // end.
        size_t next = std::min(i + 1, track.times.size() - 1);
        switch (track.property) {
            case AnimationProperty::POSITION:
            case AnimationProperty::ROTATION:
            case AnimationProperty::SCALE: {
                const Vector3& a = track.vectors[i];
                const Vector3& b = track.vectors[next];
                // Rotations are blended as degrees and only then made a quaternion: halfway from 0
                // to 720 is 360, a full turn that blending quaternions would lose.
                Vector3 v = a + (b - a) * blend;
                if (track.property == AnimationProperty::POSITION)
                    target->SetLocalPosition(v);
                else if (track.property == AnimationProperty::SCALE)
                    target->SetLocalScale(v);
                else
                    target->SetLocalRotation(Quaternion::Euler(v));
                break;
            }
            case AnimationProperty::ACTIVE: {
                bool on = track.flags[i] != 0;
                // Sampling runs repeatedly, so SetActive is called only when the flag really
                // changes.
                if (target->gameObject()->activeSelf() != on) target->gameObject()->SetActive(on);
                break;
            }
            case AnimationProperty::SPRITE:
                SampleSprite(target->gameObject(), track, i);
                break;
        }
    }
}

Result<std::shared_ptr<Sprite>> AnimationClip::LoadSprite(const std::string& reference) {
    return Resources::TryLoad<Sprite>(reference);
}

void AnimationClip::SampleSprite(GameObject* target, const AnimationTrack& track, size_t key) {
    // Clips read without their sprites (the fuzz target) have nothing to show.
    if (key >= track.sprites.size()) return;
    if (auto* r = target->GetComponent<SpriteRenderer>()) {
        if (r->sprite != track.sprites[key]) r->sprite = track.sprites[key];
    }
}

}  // namespace engine
