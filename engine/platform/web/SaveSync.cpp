// The data folder is an IndexedDB file system (IDBFS) mounted by the page before start-up: files
// live in memory and FS.syncfs copies the changed ones to IndexedDB. One copy runs at a time; a
// change during a copy asks for one more when it ends, so the last change always gets there.
#include "engine/platform/SaveSync.h"

#include <emscripten.h>

namespace engine {

void SaveSync::Changed() {
    EM_ASM({
        if (typeof IDBFS == = "undefined" || !Module.htSavesMounted) return;
        var sync = Module.htSaveSync || (Module.htSaveSync = {running : false, again : false, done : 0});
        if (sync.running) {
            sync.again = true;
            return;
        }
        var run = function() {
            sync.running = true;
            sync.again = false;
            FS.syncfs(
                false, function(err) {
                    if (err) console.warn("saves: copying to IndexedDB failed: " + err);
                    sync.done++;
                    if (sync.again) {
                        run();
                    } else {
                        sync.running = false;
                    }
                });
        };
        run();
    });
}

bool SaveSync::Pending() {
    return EM_ASM_INT({ return (Module.htSaveSync && Module.htSaveSync.running) ? 1 : 0; }) != 0;
}

}  // namespace engine
