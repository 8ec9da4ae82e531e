/*
 * Turns a list of plays into text, JSON lines or chart data, with no state kept between calls.
 * Table, JSON and chart each start from Summaries, which groups plays by mode, bot and level;
 * table and JSON also call Campaign, which follows each campaign run from level to level. Both
 * group through ordered maps, so their rows come out sorted whatever the order of the input, and
 * the printing code relies on that to open a heading only when the bot changes. Plays that broke
 * count as runs but stay out of the averages in Summaries; ReportBroken explains them one by one.
 */
#include "SimulatorReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>

#include "Chart.h"

namespace {

// The position in this array is the sort rank that BotOrder returns, so reordering the names
// reorders the reports.
const char* const kBots[] = {"expert", "human", "novice", "idle"};

// Every name not in kBots gets the same rank, 4, after the known ones. Callers therefore put the
// name itself next in their sort key, or two unknown bots would fall into one group. The 4 here
// and in the loop must match the length of kBots.
int BotOrder(const std::string& bot) {
    for (int i = 0; i < 4; ++i)
        if (bot == kBots[i]) return i;
    return 4;
}

// Sorts its own copy, then interpolates between the two nearest values. For {10, 20, 30, 40} and p
// = 0.9 the index is 2.7, so the result is 30 + (40 - 30) * 0.7 = 37. An empty list gives 0, which
// callers must tell apart from a real 0 where it matters. p must lie in 0..1.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double idx = p * static_cast<double>(v.size() - 1);
    const size_t lo = static_cast<size_t>(idx);
    // At p = 1, or with a single value, lo is already the last index; the clamp keeps hi inside
    // the list.
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (idx - static_cast<double>(lo));
}

// Text past 511 characters is cut, so strings of open length are better appended directly, as
// ReportBroken does with the error lines and the replay command.
std::string Format(const char* fmt, auto... args) {
    char buf[512];
    std::snprintf(buf, sizeof buf, fmt, args...);
    return buf;
}

// One bot setting on one level, over all its plays.
struct LevelSummary {
    std::string mode, bot;
    int level = 0;
    // Each play raises runs and exactly one of the other four, so those add up to runs. timeout
    // takes every unbroken play whose result is neither "complete" nor "game_over".
    int runs = 0, complete = 0, gameOver = 0, timeout = 0, broken = 0;
    // median and p90 are the durations of completed plays only; herd is a median and coins a mean
    // over all unbroken plays.
    double median = 0, p90 = 0, herd = 0, coins = 0;
    // What the world placed during the plays.
    int tiles = 0, emptyTiles = 0;
    int longestEmpty = 0;                   // the longest run of empty parts in any play
    // A mean over the unbroken plays; a play that doesn't list a hazard counts as 0 for it.
    std::map<std::string, double> hazards;  // per play
    std::vector<double> difficultyTime;     // seconds per play at each index

    // Broken plays stay in the divisor: 6 complete out of 10 runs, 2 of them broken, is 60%, not
    // 75%.
    double Completion() const { return runs ? 100.0 * complete / runs : 0.0; }
    // Pools the tiles of all plays, so longer plays weigh more: 10 empty of 100 and 90 empty of
    // 300 give 25%, not the 20% that averaging the two shares would give.
    double EmptyShare() const { return tiles ? 100.0 * emptyTiles / tiles : 0.0; }
};

std::vector<LevelSummary> Summaries(const std::vector<SimPlay>& plays) {
    // Campaign tries and single plays of a level are told apart: a try depends on the ones before.
    std::map<std::tuple<std::string, int, std::string, int>, std::vector<const SimPlay*>> groups;
    // The key order sets the row order: mode, bot rank, bot name, level. The groups hold pointers
    // into plays, which must not change while they are in use.
    for (const SimPlay& p : plays) groups[{p.mode, BotOrder(p.bot), p.bot, p.level}].push_back(&p);
    std::vector<LevelSummary> out;
    for (const auto& [key, group] : groups) {
        LevelSummary s;
        s.bot = std::get<2>(key);
        s.level = std::get<3>(key);
        s.mode = group.front()->mode;
        std::vector<double> durations, herds;
        int played = 0;
        for (const SimPlay* p : group) {
            ++s.runs;
            // A broken play may have no result object at all, so it is left out before any result
            // field is read.
            if (p->Broken()) {
                ++s.broken;
                continue;
            }
            ++played;
            const auto& r = p->result;
            const std::string result = p->Result();
            if (result == "complete") {
                ++s.complete;
                durations.push_back(r.value("duration", 0.0));
            } else if (result == "game_over") {
                ++s.gameOver;
            } else {
                ++s.timeout;
            }
            herds.push_back(r.value("herd", 0));
            s.coins += r.value("coins", 0);
            s.tiles += r.value("tiles", 0);
            s.emptyTiles += r.value("emptyTiles", 0);
            s.longestEmpty = std::max(s.longestEmpty, r.value("longestEmpty", 0));
            // The result is const here, and operator[] on a const object requires the key to
            // exist, hence the contains check first.
            if (r.contains("hazards") && r["hazards"].is_object())
                for (const auto& [name, n] : r["hazards"].items()) s.hazards[name] += n.get<double>();
            if (r.contains("difficultyTime") && r["difficultyTime"].is_array()) {
                const auto& d = r["difficultyTime"];
                // Plays can report lists of different lengths. The sum grows to the longest, and
                // missing entries count as 0: {10, 5} and {20} average to {15, 2.5}.
                if (s.difficultyTime.size() < d.size()) s.difficultyTime.resize(d.size(), 0.0);
                for (size_t i = 0; i < d.size(); ++i) s.difficultyTime[i] += d[i].get<double>();
            }
        }
        s.median = Percentile(durations, 0.5);
        s.p90 = Percentile(durations, 0.9);
        s.herd = Percentile(herds, 0.5);
        // Divides by the unbroken plays, not by runs. When every play broke, the sums are still 0
        // and the division is skipped.
        if (played) {
            s.coins /= played;
            for (auto& [name, n] : s.hazards) n /= played;
            for (double& t : s.difficultyTime) t /= played;
        }
        out.push_back(std::move(s));
    }
    return out;
}

// A campaign run's road: per bot, per level, the balance after the level and the tries it took;
// per skin, the level at which it was first unlocked.
struct CampaignLevel {
    std::string bot;
    int level = 0;
    // Runs that have a play of this level; it can shrink at higher levels when some runs end
    // earlier.
    int runs = 0;
    double balance = 0, attempts = 0;
};
struct CampaignSkin {
    std::string bot;
    int skin = 0;
    // unlocked counts the runs in which the skin appeared, runs all campaign runs of the bot.
    int unlocked = 0, runs = 0;
    double level = 0;  // median level of the first unlock, over the runs that unlocked it
};

// Works in two passes: the first keeps only the last try of each level in each run, the second
// collects one value per run and takes medians across runs. Results are appended to levels and
// skins, grouped by bot and ascending by level or skin.
void Campaign(const std::vector<SimPlay>& plays, std::vector<CampaignLevel>& levels,
              std::vector<CampaignSkin>& skins) {
    // bot -> run -> level -> the last try of that level
    std::map<std::pair<int, std::string>, std::map<int, std::map<int, const SimPlay*>>> road;
    for (const SimPlay& p : plays)
        if (p.mode == "campaign") {
            // A new map entry starts as a null pointer, so the first try seen is always taken;
            // after that only a higher attempt replaces it, which makes the order of plays
            // irrelevant.
            auto& last = road[{BotOrder(p.bot), p.bot}][p.run][p.level];
            if (!last || last->attempt < p.attempt) last = &p;
        }
    for (const auto& [key, runs] : road) {
        const std::string& bot = key.second;
        std::map<int, std::vector<double>> balances, attempts;
        std::map<int, std::vector<double>> firstUnlock;  // skin -> levels
        std::set<int> seenSkins;
        for (const auto& [run, byLevel] : runs) {
            std::map<int, int> unlockedAt;
            for (const auto& [level, p] : byLevel) {
                // attempt counts the tries before this one, so a last try with attempt 2 means 3
                // tries. This is recorded even when that try left no result, while balance and
                // skins need one.
                attempts[level].push_back(p->attempt + 1);
                if (!p->Ran()) continue;
                balances[level].push_back(p->result.value("balance", 0));
                if (p->result.contains("skins"))
                    for (const auto& s : p->result["skins"]) {
                        const int skin = s.get<int>();
                        seenSkins.insert(skin);
                        // byLevel is walked in ascending order, so the first level that lists a
                        // skin is the lowest, and later levels listing it again must not overwrite
                        // it.
                        if (!unlockedAt.count(skin)) unlockedAt[skin] = level;
                    }
            }
            for (const auto& [skin, level] : unlockedAt) firstUnlock[skin].push_back(level);
        }
        // A level whose last tries all lack a result has no balances; the lookup then adds an
        // empty list and the median is 0.
        for (const auto& [level, a] : attempts)
            levels.push_back({bot, level, static_cast<int>(a.size()), Percentile(balances[level], 0.5),
                              Percentile(a, 0.5)});
        for (int skin : seenSkins)
            skins.push_back({bot, skin, static_cast<int>(firstUnlock[skin].size()),
                             static_cast<int>(runs.size()), Percentile(firstUnlock[skin], 0.5)});
    }
}

std::string HazardList(const std::map<std::string, double>& hazards) {
    std::string out;
    for (const auto& [name, n] : hazards) {
        // Shortens the name to fit the table: "HAZARD_3" becomes "H3". The 7 is the length of the
        // prefix; other names stay whole.
        std::string shortName = name.rfind("HAZARD_", 0) == 0 ? "H" + name.substr(7) : name;
        out += Format("%s%s:%.1f", out.empty() ? "" : " ", shortName.c_str(), n);
    }
    return out.empty() ? "-" : out;
}

// Whole seconds joined by slashes, index 0 first: {12.4, 3} gives "12/3".
std::string DifficultyList(const std::vector<double>& t) {
    std::string out;
    for (size_t i = 0; i < t.size(); ++i) out += Format("%s%.0f", i ? "/" : "", t[i]);
    return out.empty() ? "-" : out;
}

}  // namespace

// The keys must match those FromJson reads, since a merged report is built from these lines.
nlohmann::json SimPlay::ToJson() const {
    return {{"type", "play"},   {"mode", mode},         {"bot", bot},         {"level", level},
            {"seed", seed},     {"run", run},           {"attempt", attempt}, {"status", status},
            {"signal", signal}, {"stderr", stderrTail}, {"result", result},   {"replay", replay}};
}

// The type check skips the summary lines that ReportJson also writes, so a merge recomputes
// summaries from the plays alone. Missing fields take defaults, but a missing level becomes 0 and
// is rejected at the end. On false, p may already be partly filled.
bool SimPlay::FromJson(const nlohmann::json& j, SimPlay& p) {
    if (!j.is_object() || j.value("type", "") != "play") return false;
    try {
        p.mode = j.value("mode", "level");
        p.bot = j.value("bot", "expert");
        p.level = j.value("level", 0);
        p.seed = j.value("seed", 0);
        p.run = j.value("run", 0);
        p.attempt = j.value("attempt", 0);
        p.status = j.value("status", 0);
        p.signal = j.value("signal", 0);
        p.stderrTail = j.value("stderr", std::vector<std::string>{});
        // Without a result the field becomes null, so Ran() is false and the play still counts as
        // broken after a round trip.
        p.result = j.contains("result") ? j["result"] : nlohmann::json();
        p.replay = j.value("replay", "");
    } catch (const nlohmann::json::exception&) {
        return false;  // a field of the wrong kind: not one of our lines
    }
    return p.level > 0;
}

void SortPlays(std::vector<SimPlay>& plays) {
    // Plays equal in all six fields, such as two that differ only in mode, keep their incoming
    // order.
    std::stable_sort(plays.begin(), plays.end(), [](const SimPlay& a, const SimPlay& b) {
        return std::make_tuple(BotOrder(a.bot), a.bot, a.run, a.level, a.attempt, a.seed) <
               std::make_tuple(BotOrder(b.bot), b.bot, b.run, b.level, b.attempt, b.seed);
    });
}

std::string ReportTable(const std::vector<SimPlay>& plays) {
    std::string out;
    std::string bot;
    for (const LevelSummary& s : Summaries(plays)) {
        // Bot and mode together identify a section, so the same bot gets separate headings for
        // campaign tries and single plays.
        if (s.bot + s.mode != bot) {
            bot = s.bot + s.mode;
            out += Format("\nbot %s%s\n", s.bot.c_str(),
                          s.mode == "campaign" ? " (campaign: every try of a level)" : "");
            out += Format("%-6s %5s %9s %9s %7s %6s %6s %6s %5s %5s %5s %7s %7s  %-14s %s\n", "level",
                          "plays", "complete", "median s", "p90 s", "p90/md", "herd", "coins", "over", "time",
                          "broke", "empty", "longest", "difficulty s", "hazards per play");
        }
        // The column widths must follow the heading's: "%8.0f%%" fills its 9 characters with the
        // percent sign included. The p90/median ratio prints as 0 when no play completed, which
        // avoids dividing by 0.
        out += Format("%-6d %5d %8.0f%% %9.1f %7.1f %6.2f %6.0f %6.1f %5d %5d %5d %6.0f%% %7d  %-14s %s\n",
                      s.level, s.runs, s.Completion(), s.median, s.p90, s.median > 0 ? s.p90 / s.median : 0.0,
                      s.herd, s.coins, s.gameOver, s.timeout, s.broken, s.EmptyShare(), s.longestEmpty,
                      DifficultyList(s.difficultyTime).c_str(), HazardList(s.hazards).c_str());
    }
    std::vector<CampaignLevel> levels;
    std::vector<CampaignSkin> skins;
    Campaign(plays, levels, skins);
    bot.clear();
    for (const CampaignLevel& c : levels) {
        if (c.bot != bot) {
            bot = c.bot;
            out += Format("\ncampaign %s: coins after each level (median of %d runs)\n", bot.c_str(), c.runs);
            out += Format("%-6s %8s %8s\n", "level", "tries", "coins");
        }
        out += Format("%-6d %8.1f %8.0f\n", c.level, c.attempts, c.balance);
    }
    // Without this reset, a report with one campaign bot would still hold that bot's name from the
    // loop above and print no heading for the skins.
    bot.clear();
    for (const CampaignSkin& s : skins) {
        if (s.skin == 0) continue;  // the default skin is there from the start
        if (s.bot != bot) {
            bot = s.bot;
            out += Format("\ncampaign %s: the level at which each skin is unlocked (median)\n", bot.c_str());
            out += Format("%-6s %8s %8s\n", "skin", "level", "runs");
        }
        // "%4d/%-3d" adds up to the 8 characters of the "runs" column: 7 of 10 runs reads as
        // "7/10".
        out += Format("%-6d %8.0f %4d/%-3d\n", s.skin, s.level, s.unlocked, s.runs);
    }
    return out;
}

// Writes one object per line, the raw plays first and the summaries after them, told apart by
// "type". Skin 0 is kept here, unlike in the table.
std::string ReportJson(const std::vector<SimPlay>& plays) {
    std::string out;
    for (const SimPlay& p : plays) out += p.ToJson().dump() + "\n";
    for (const LevelSummary& s : Summaries(plays)) {
        nlohmann::json j = {{"type", "level"},
                            {"mode", s.mode},
                            {"bot", s.bot},
                            {"level", s.level},
                            {"plays", s.runs},
                            {"complete", s.complete},
                            {"completion", s.Completion()},
                            {"gameOver", s.gameOver},
                            {"timeout", s.timeout},
                            {"broken", s.broken},
                            {"median", s.median},
                            {"p90", s.p90},
                            {"herd", s.herd},
                            {"coins", s.coins},
                            {"emptyShare", s.EmptyShare()},
                            {"longestEmpty", s.longestEmpty},
                            {"hazards", s.hazards},
                            {"difficultyTime", s.difficultyTime}};
        out += j.dump() + "\n";
    }
    std::vector<CampaignLevel> levels;
    std::vector<CampaignSkin> skins;
    Campaign(plays, levels, skins);
    for (const CampaignLevel& c : levels)
        out += nlohmann::json{{"type", "campaign"}, {"bot", c.bot},           {"level", c.level},
                              {"runs", c.runs},     {"attempts", c.attempts}, {"balance", c.balance}}
                   .dump() +
               "\n";
    for (const CampaignSkin& s : skins)
        out += nlohmann::json{{"type", "skin"},         {"bot", s.bot},   {"skin", s.skin},
                              {"unlocked", s.unlocked}, {"runs", s.runs}, {"level", s.level}}
                   .dump() +
               "\n";
    return out;
}

std::string ReportBroken(const std::vector<SimPlay>& plays) {
    std::string out;
    for (const SimPlay& p : plays) {
        if (!p.Broken()) continue;
        // The signal is tested first because a killed child also has a status of 128 plus the
        // signal: signal 11 would otherwise read as "exited with status 139".
        std::string why = p.signal   ? Format("crashed (signal %d)", p.signal)
                          : p.status ? Format("exited with status %d", p.status)
                                     : std::string("ended without a result line");
        out += Format("level %d, bot %s, seed %d: %s\n", p.level, p.bot.c_str(), p.seed, why.c_str());
        for (const auto& line : p.stderrTail) out += "    | " + line + "\n";
        out += "    replay: " + p.replay + "\n";
    }
    return out;
}

bool WriteChart(const std::vector<SimPlay>& plays, const std::string& file, std::string& error) {
    ChartData data;
    for (const LevelSummary& s : Summaries(plays)) {
        // Campaign tries are left out; they would add a second point for the same bot and level.
        if (s.mode != "level") continue;
        auto& series = data.Series(s.bot);
        series.completion.push_back({s.level, s.Completion()});
        // With no completed play the median is 0 only for lack of data, so no point is added
        // rather than one at 0 seconds. The completion point is added either way.
        if (s.complete > 0) series.median.push_back({s.level, s.median});
    }
    return DrawChart(data, file, error);
}
