/*
 * Cross-checks the loaded levels, hazard sets and difficulty table and collects a readable message
 * for each problem; an empty result means none was found. Check builds a short-lived Checker whose
 * passes run in a fixed order: durations, hazard sets, then each level with its sequences. While
 * walking random candidates, the level pass records in _setReach how high a difficulty each hazard
 * set is drawn at, and the coverage pass at the end compares that with the sets' weights. A
 * problem does not end the run, so later passes still report theirs.
 */
#include "game/level/files/LevelContentCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

std::string Num(float v) {
    // Enough digits to tell the value apart, without trailing noise.
    char buf[32];
    // Gives up to six significant digits: 60.0f prints as 60 and 0.1f as 0.1. Even a long result
    // such as -1.17549e-38 fits the buffer with room to spare.
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

std::string HazardText(std::int32_t value) {
    // Name returns an empty view outside the catalog, and the number is shown instead: 3 gives
    // HAZARD_3, 42 gives 42.
    auto name = Hazards::Name(Hazards::HAZARD(value));
    return name.empty() ? std::to_string(value) : std::string(name);
}

bool IsIntro(Hazards::HAZARD h) {
    return h == Hazards::INTRO_1 || h == Hazards::INTRO_2;
}

// Holds references to the caller's data, so it must not outlive them. One object serves one Run,
// because the messages are moved out at the end and _setReach is not cleared.
class Checker {
public:
    Checker(const std::optional<std::vector<Level>>& levels,
            const std::optional<std::vector<HazardSet>>& sets, const DifficultyTable& difficulty,
            std::optional<int> backgroundCount)
        : _levels(levels), _sets(sets), _difficulty(difficulty), _backgroundCount(backgroundCount) {}

    std::vector<std::string> Run() {
        CheckDifficulty();
        CheckHazardSets();
        if (!_levels || _levels->empty()) {
            Problem("Levels: the level file holds no levels");
        } else {
            for (std::size_t i = 0; i < _levels->size(); ++i) CheckLevel(i, (*_levels)[i]);
        }
        // Must follow the level loop, which fills _setReach. Without levels the map is empty and
        // this pass adds nothing.
        CheckSetCoverage();
        return std::move(_problems);
    }

private:
    void Problem(std::string text) { _problems.push_back(std::move(text)); }

    // Durations the game will run with: the file's, or the built-in ones when it holds none.
    std::size_t DurationCount() const {
        // The 5 matches the length of the default list in DifficultyTable and has to change with
        // it.
        return _difficulty.DifficultyDuration ? _difficulty.DifficultyDuration->size() : 5;
    }

    void CheckDifficulty() {
        if (!_difficulty.DifficultyDuration || _difficulty.DifficultyDuration->empty()) {
            Problem(
                "DifficultyDuration: the difficulty file holds no durations (the game would keep its "
                "built-in "
                "ones and show the difficulty as n/0)");
            // Going on would dereference an absent list.
            return;
        }
        const auto& d = *_difficulty.DifficultyDuration;
        // The isfinite test is needed beside the comparison, because NaN <= 0 is false and
        // infinity is positive. A duration of 0 is reported too.
        for (std::size_t i = 0; i < d.size(); ++i)
            if (!std::isfinite(d[i]) || d[i] <= 0.0f)
                Problem("DifficultyDuration[" + std::to_string(i) + "]: " + Num(d[i]) +
                        " is not a positive number of seconds");
    }

    // The caller passes the path of the list and the index is added here, as in
    // HazardSets[0].Hazard[2].SpawnChance[1]. A weight of 0 is accepted, since the draw in
    // HazardSet skips it, and the sum is not checked because weights need not add up to 1.
    void CheckWeights(const std::string& where, const std::optional<std::vector<float>>& weights) {
        if (!weights) return;
        for (std::size_t i = 0; i < weights->size(); ++i) {
            float w = (*weights)[i];
            if (!std::isfinite(w) || w < 0.0f)
                Problem(where + "[" + std::to_string(i) + "]: weight " + Num(w) +
                        " is not a finite number >= 0");
        }
    }

    // HAZARD_NONE passes, as an entry may stand for no hazard. With 19 templates, 18 is the last
    // value accepted and 19 is reported.
    void CheckHazardValue(const std::string& where, Hazards::HAZARD h) {
        if (h != Hazards::HAZARD_NONE && !Hazards::InCatalog(h))
            Problem(where + ": " + std::to_string(std::int32_t(h)) +
                    " is not a hazard of the catalog (-1 to " + std::to_string(Hazards::TemplateCount - 1) +
                    ")");
    }

    void CheckHazardSets() {
        if (!_sets) return;
        for (std::size_t s = 0; s < _sets->size(); ++s) {
            const auto& set = (*_sets)[s];
            // An absent list is simply an empty set, from which the draw gives HAZARD_NONE.
            if (!set.Hazard) continue;
            for (std::size_t e = 0; e < set.Hazard->size(); ++e) {
                const auto& entry = (*set.Hazard)[e];
                std::string where = "HazardSets[" + std::to_string(s) + "].Hazard[" + std::to_string(e) + "]";
                CheckHazardValue(where + ".Hazard", entry.Hazard);
                CheckWeights(where + ".SpawnChance", entry.SpawnChance);
            }
        }
    }

    // The upper bound is tested only when the caller supplied a picture count. With 4 pictures,
    // index 3 passes and 4 is reported.
    void CheckBackground(const std::string& where, std::int32_t index) {
        if (index < 0)
            Problem(where + ": background index " + std::to_string(index) + " is negative");
        else if (_backgroundCount && index >= *_backgroundCount)
            Problem(where + ": background index " + std::to_string(index) + " is past the world's " +
                    std::to_string(*_backgroundCount) + " background pictures");
    }

    // Looks at the level's own fields, then at each sequence, then at the rules that span them: an
    // intro in the first, an outro in the last and an endless one before the last. A level without
    // sequences returns early, because front and back need at least one.
    void CheckLevel(std::size_t li, const Level& level) {
        const std::string lw = "Levels[" + std::to_string(li) + "]";
        const int start = level.DifficultyLevelStart;
        const int final = level.DifficultyLevelFinal;
        // Start and final are 1-based, while reach below is a 0-based index. Start 2, final 4 and
        // 5 durations give max(2, min(4, 5)) - 1 = 3; with final 9 the duration count caps it and
        // reach is 4.
        const int durations = int(DurationCount());
        // A target of 0 or less is reached at once: the herd would storm the beach at the start.
        if (level.TargetHerdSize < 1)
            Problem(lw + ".TargetHerdSize: " + std::to_string(level.TargetHerdSize) +
                    " is below 1 (the level would end at once)");
        if (start < 1)
            Problem(lw + ".DifficultyLevelStart: " + std::to_string(start) +
                    " is below 1 (the first difficulty)");
        else if (start > durations)
            Problem(lw + ".DifficultyLevelStart: " + std::to_string(start) + " is past the " +
                    std::to_string(durations) + " difficulty durations");
        // Only the order of the two bounds is tested; a final above the duration count goes
        // unreported, since reach is capped.
        if (final < start)
            Problem(lw + ".DifficultyLevelFinal: " + std::to_string(final) +
                    " is below DifficultyLevelStart " + std::to_string(start));
        // The highest difficulty index play can reach in this level.
        const int reach = std::max(std::max(start, 1), std::min(final, durations)) - 1;

        if (!level.Sequences || level.Sequences->empty()) {
            Problem(lw + ".Sequences: the level has no sequence");
            return;
        }
        const auto& seqs = *level.Sequences;
        for (std::size_t si = 0; si < seqs.size(); ++si) CheckSequence(lw, li, si, seqs[si], reach);

        // Play waits for an intro scene before it starts, so the first parts must place one.
        const auto& first = seqs.front();
        // The intro may stand anywhere in the list. The mode is tested as well, because a parts
        // list left in a random sequence is not played.
        bool intro = first.Mode == LevelSequence::PREDEFINED && first.PredefinedParts() &&
                     std::any_of(first.PredefinedParts()->begin(), first.PredefinedParts()->end(),
                                 [](const SequencePart& p) { return IsIntro(p.Hazard); });
        if (!intro)
            Problem(lw +
                    ".Sequences[0]: the level must open with a predefined sequence that places INTRO_1 or "
                    "INTRO_2");

        const auto& last = seqs.back();
        // In a level with a single sequence, first and last are the same one, so it has to place
        // both an intro and OUTRO_1.
        bool outro = last.Mode == LevelSequence::PREDEFINED && last.PredefinedParts() &&
                     std::any_of(last.PredefinedParts()->begin(), last.PredefinedParts()->end(),
                                 [](const SequencePart& p) { return p.Hazard == Hazards::OUTRO_1; });
        if (!outro)
            Problem(lw + ".Sequences[" + std::to_string(seqs.size() - 1) +
                    "]: the last sequence must be predefined and place OUTRO_1");

        // The level jumps to its last sequence when the herd is big enough; if every sequence
        // before it could run out on its own, the outro would come before the target.
        if (seqs.size() >= 2) {
            // The range stops before the last sequence, which is the one being guarded. Writing
            // the test as !(Duration > 0) makes 0, negative values and NaN all count as endless.
            bool endless = std::any_of(seqs.begin(), seqs.end() - 1, [](const LevelSequence& s) {
                return s.Mode == LevelSequence::RANDOM && !(s.Duration > 0.0f);
            });
            if (!endless)
                Problem(lw +
                        ".Sequences: no sequence before the last is a random one without a Duration, so the "
                        "level "
                        "could reach its outro before the herd reaches its target");
        }
    }

    // The reach argument is the level's highest difficulty index and li its position; both serve
    // the checks on random candidates further down.
    void CheckSequence(const std::string& lw, std::size_t li, std::size_t si, const LevelSequence& seq,
                       int reach) {
        const std::string sw = lw + ".Sequences[" + std::to_string(si) + "]";
        if (seq.Mode != LevelSequence::RANDOM && seq.Mode != LevelSequence::PREDEFINED)
            Problem(sw + ".Mode: " + std::to_string(std::int32_t(seq.Mode)) +
                    " is neither RANDOM nor PREDEFINED");
        // Applies to both modes. Zero and negative durations pass, since they stand for a sequence
        // without a time limit.
        if (std::isnan(seq.Duration) || std::isinf(seq.Duration))
            Problem(sw + ".Duration: " + Num(seq.Duration) + " is not a number of seconds");

        // A sequence only ever reads the list of its own mode; the other is dead data.
        if (seq.Mode == LevelSequence::PREDEFINED && seq.PredefinedParts()) {
            const auto& parts = *seq.PredefinedParts();
            for (std::size_t pi = 0; pi < parts.size(); ++pi) {
                std::string pw = sw + ".PredefinedParts[" + std::to_string(pi) + "]";
                CheckBackground(pw + ".BackgroundIndex", parts[pi].BackgroundIndex);
                CheckHazardValue(pw + ".Hazard", parts[pi].Hazard);
            }
        }
        // An empty list slips through the loop above without a message, so it is caught here
        // together with an absent one.
        if (seq.Mode == LevelSequence::PREDEFINED &&
            (!seq.PredefinedParts() || seq.PredefinedParts()->empty()))
            Problem(sw + ".PredefinedParts: a predefined sequence without parts");

        if (seq.Mode == LevelSequence::RANDOM && (!seq.RandomParts() || seq.RandomParts()->empty()))
            Problem(sw + ".RandomParts: a random sequence needs at least one candidate");
        // The rest concerns random candidates. The return also keeps an absent list, reported just
        // above, from being dereferenced.
        if (seq.Mode != LevelSequence::RANDOM || !seq.RandomParts()) return;
        const auto& cands = *seq.RandomParts();
        for (std::size_t ci = 0; ci < cands.size(); ++ci) {
            const auto& c = cands[ci];
            std::string cw = sw + ".RandomParts[" + std::to_string(ci) + "]";
            CheckBackground(cw + ".BackgroundIndex", c.BackgroundIndex);
            CheckWeights(cw + ".SpawnChance", c.SpawnChance);
            // Absent weights count as none and are reported, because reach is at least 0 and so at
            // least one weight is required. A reach of 3 needs four, for indices 0 to 3.
            std::size_t have = c.SpawnChance ? c.SpawnChance->size() : 0;
            if (have < std::size_t(reach + 1))
                Problem(cw + ".SpawnChance: " + std::to_string(have) +
                        " weights, but the level reaches difficulty index " + std::to_string(reach) +
                        " (needs " + std::to_string(reach + 1) + ")");
            // Without loaded sets the count is 0, which makes even set number 0 out of range.
            const std::size_t setCount = _sets ? _sets->size() : 0;
            if (c.HazardSet < 0 || std::size_t(c.HazardSet) >= setCount)
                Problem(cw + ".HazardSet: " + std::to_string(c.HazardSet) +
                        " names no hazard set (there are " + std::to_string(setCount) + ")");
            else {
                // Keeps the highest reach seen for the set and the level it came from. If level 0
                // reaches index 2 and levels 3 and 5 both reach 4, the entry ends as {4, 3},
                // because a tie does not replace it.
                auto it = _setReach.find(std::size_t(c.HazardSet));
                if (it == _setReach.end())
                    _setReach.emplace(std::size_t(c.HazardSet), std::make_pair(reach, li));
                else if (reach > it->second.first)
                    it->second = {reach, li};
            }
        }
    }

    // A set's weights are indexed by the difficulty of every level that draws from it.
    void CheckSetCoverage() {
        // Set numbers were range-checked before being stored, so _sets is present and the index is
        // in bounds. The map iterates in ascending set order, which keeps the messages in a stable
        // order.
        for (const auto& [set, use] : _setReach) {
            const auto& hs = (*_sets)[set];
            if (!hs.Hazard) continue;
            for (std::size_t e = 0; e < hs.Hazard->size(); ++e) {
                const auto& w = (*hs.Hazard)[e].SpawnChance;
                // Entries without weights are skipped by the draw.
                if (!w || w->empty()) continue;
                // One message per short entry is enough, as it names the level with the highest
                // need. With three weights and a reach of 4, five are needed; at indices 3 and 4
                // the draw would pass over this hazard.
                if (w->size() < std::size_t(use.first + 1))
                    Problem("HazardSets[" + std::to_string(set) + "].Hazard[" + std::to_string(e) +
                            "].SpawnChance: " + std::to_string(w->size()) + " weights, but Levels[" +
                            std::to_string(use.second) + "] draws from this set up to difficulty index " +
                            std::to_string(use.first) + " (" + HazardText((*hs.Hazard)[e].Hazard) + ")");
            }
        }
    }

    const std::optional<std::vector<Level>>& _levels;
    const std::optional<std::vector<HazardSet>>& _sets;
    const DifficultyTable& _difficulty;
    std::optional<int> _backgroundCount;
    // Per hazard set: the highest difficulty index it is drawn at, and one level that does so.
    std::map<std::size_t, std::pair<int, std::size_t>> _setReach;
    // Messages in the order the passes found them, which is the order the caller receives.
    std::vector<std::string> _problems;
};

}  // namespace

std::vector<std::string> LevelContentCheck::Check(const std::optional<std::vector<Level>>& levels,
                                                  const std::optional<std::vector<HazardSet>>& hazardSets,
                                                  const DifficultyTable& difficulty,
                                                  std::optional<int> backgroundCount) {
    // The temporary lasts until the end of this statement and its messages are moved out, so the
    // result keeps no tie to the inputs.
    return Checker(levels, hazardSets, difficulty, backgroundCount).Run();
}
