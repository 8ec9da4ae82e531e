#pragma once
// The simulator's chart: completion (per cent) and median duration (seconds) per level, one line
// per bot setting, in two panels. Drawn once through a small painter, so the SVG and the PNG
// show the same picture.
#include <string>
#include <utility>
#include <vector>

struct ChartSeries {
    std::string name;
    std::vector<std::pair<int, double>> completion;  // (level, per cent)
    std::vector<std::pair<int, double>> median;      // (level, seconds), completed plays only
};

struct ChartData {
    std::vector<ChartSeries> series;
    ChartSeries& Series(const std::string& name) {
        for (auto& s : series)
            if (s.name == name) return s;
        series.push_back({name, {}, {}});
        return series.back();
    }
};

// SVG for a name ending in .svg, PNG for .png; false with the reason.
bool DrawChart(const ChartData& data, const std::string& file, std::string& error);
