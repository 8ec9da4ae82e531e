#pragma once
// What the end of a level saves, each end as one commit of the preference store, so a crash
// keeps the state from before the end or the whole state after it, never a mix (a running score
// that counts a level the progress does not, which a replay would count again). The high-score
// file is written right after the commit: it never shows a score the progress does not.
class LevelEndSave {
public:
    // The level is complete: the herd's zombie score joins the running score, which is saved,
    // entered into board 0, and the next level is unlocked.
    static void Complete(int herdSize);
    // Game over: in the level mode the running score is saved and entered into board 0; the
    // starting herd perk and the running score are reset in every mode.
    static void GameOver(bool levelMode);
};
