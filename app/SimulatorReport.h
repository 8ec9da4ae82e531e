#pragma once
// What the balance simulator makes of its plays: the summaries per bot setting and level (and,
// for a campaign, per level of the road and per skin), printed as a table, as JSON lines or drawn
// as a chart. A report is a pure function of the plays, so plays read back from JSON lines
// (--merge) give the same report as the run that made them.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct SimPlay {
    std::string mode = "level";  // "level" or "campaign"
    std::string bot = "expert";
    int level = 0;  // 1-based
    int seed = 0;
    int run = 0;      // campaign: which run (0-based); level mode: the play's index among the level's
    int attempt = 0;  // campaign: tries of this level before this one
    int status = 0;   // the child's exit status, or 128 + its signal
    int signal = 0;   // the signal that ended the child, 0 if none
    std::vector<std::string> stderrTail;  // its last lines on standard error
    nlohmann::json result;                // the child's result line, null when it wrote none
    std::string replay;                   // the command line that plays it again

    bool Ran() const { return result.is_object(); }
    bool Broken() const { return signal != 0 || status != 0 || !Ran(); }
    std::string Result() const { return Ran() ? result.value("result", "") : std::string("failed"); }
    nlohmann::json ToJson() const;
    static bool FromJson(const nlohmann::json& j, SimPlay& play);
};

// Plays in the order every report lists them: bot setting (expert, human, novice, idle), run,
// level, attempt, seed. Sorting the plays of shards gives the order of one run.
void SortPlays(std::vector<SimPlay>& plays);

std::string ReportTable(const std::vector<SimPlay>& plays);
std::string ReportJson(const std::vector<SimPlay>& plays);
// Completion and median duration per level for each bot setting, as SVG or PNG (by the file's
// ending); false with the reason.
bool WriteChart(const std::vector<SimPlay>& plays, const std::string& file, std::string& error);
// Which plays broke (a crash, an exit status other than 0, no result line), one paragraph each.
std::string ReportBroken(const std::vector<SimPlay>& plays);
