/*
 * Compares each listed camera with the values recorded for it and raises the static CameraChanged
 * when any differ. LIMBO takes the first records and READY compares on every later Update. The
 * four record vectors run parallel to CameraList and must keep its length, which is why a changed
 * count sends the state back to LIMBO.
 */
#include "game/play/AlignManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"

namespace Kestrum::UI {

engine::Callback<> AlignManager::CameraChanged;

void AlignManager::Record(size_t i, engine::Camera* cam) {
    // A missing camera is recorded as zeros, which the comparison in Update relies on.
    _cameraWidthLastAlign[i] = cam ? cam->pixelWidth() : 0;
    _cameraHeightLastAlign[i] = cam ? cam->pixelHeight() : 0;
    _lastOrthoSize[i] = cam ? cam->orthographicSize : 0.0f;
    _lastAspect[i] = cam ? cam->aspect() : 0.0f;
}

void AlignManager::Update() {
    switch (_state) {
        case STATE::LIMBO:
            _total = static_cast<int>(CameraList.size());
            _cameraWidthLastAlign.assign(CameraList.size(), 0);
            _cameraHeightLastAlign.assign(CameraList.size(), 0);
            _lastOrthoSize.assign(CameraList.size(), 0.0f);
            _lastAspect.assign(CameraList.size(), 0.0f);
            for (size_t i = 0; i < CameraList.size(); ++i) Record(i, CameraList[i].Get());
            // An empty list stays in LIMBO and is looked at again on the next Update. Taking the
            // first records raises no signal.
            if (_total > 0) _state = STATE::READY;
            break;
        case STATE::READY: {
            if (static_cast<int>(CameraList.size()) != _total) {
                // The list was changed from outside: start the records over.
                _state = STATE::LIMBO;
                break;
            }
            bool changed = false;
            for (size_t i = 0; i < CameraList.size(); ++i) {
                engine::Camera* cam = CameraList[i].Get();
                // A camera that has gone counts as a change once: Record then stores width 0 and
                // the test is false from there on.
                const bool differs = !cam ? _cameraWidthLastAlign[i] != 0
                                          : cam->pixelWidth() != _cameraWidthLastAlign[i] ||
                                                cam->pixelHeight() != _cameraHeightLastAlign[i] ||
                                                cam->orthographicSize != _lastOrthoSize[i] ||
                                                cam->aspect() != _lastAspect[i];
                if (differs) {
                    Record(i, cam);
                    changed = true;
                }
            }
            // Raised once per Update however many cameras differ, after all records are up to
            // date.
            if (changed) CameraChanged.Invoke();
            break;
        }
    }
}

HT_ENUM(AlignManager::STATE, {"LIMBO", AlignManager::STATE::LIMBO}, {"READY", AlignManager::STATE::READY});

HT_COMPONENT(AlignManager) {
    t.Field("CameraList", &AlignManager::CameraList);
}

}  // namespace Kestrum::UI
