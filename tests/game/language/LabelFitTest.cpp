// Fitting a translation into its label: never below the readable size, smaller first, then on
// more lines; Chinese breaks between characters, never before closing punctuation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/Font.h"
#include "game/language/LabelFit.h"

using Kestrum::Language::LabelFitter;

namespace {

// Every character is one unit wide per unit of size; the widest line counts.
float Measure(const std::string& text, float size) {
    size_t widest = 0, start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        widest = std::max(widest, engine::DecodeUtf8(text.substr(start, nl - start)).size());
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return static_cast<float>(widest) * size;
}

TEST(LabelFit, SmallerFirstThenMoreLinesNeverBelowTheFloor) {
    const struct {
        const char* what;
        const char* text;
        float tableSize, floorSize, maxWidth;
        float size;
        const char* fitted;
    } cases[] = {
        {"fits as it is", "RESUME", 0.1f, 0.05f, 1.0f, 0.1f, "RESUME"},
        {"too small is raised to the floor", "SKIP", 0.02f, 0.05f, 1.0f, 0.05f, "SKIP"},
        {"no room given: only the floor", "ÜBERSPRINGEN", 0.02f, 0.05f, 0.0f, 0.05f, "ÜBERSPRINGEN"},
        {"too wide shrinks while readable", "CONTINUE", 0.2f, 0.1f, 1.2f, 0.15f, "CONTINUE"},
        {"then breaks at blanks", "MENU PRINCIPALE", 0.1f, 0.1f, 1.0f, 0.1f, "MENU\nPRINCIPALE"},
        {"keeps its own breaks", "TARGET REACHED!\nSTORM THE BEACH!", 0.1f, 0.1f, 1.0f, 0.1f,
         "TARGET\nREACHED!\nSTORM THE\nBEACH!"},
        {"Chinese breaks between characters", "不在的这段时间僵尸", 0.2f, 0.2f, 1.0f, 0.2f,
         "不在的这段\n时间僵尸"},
        {"not before closing punctuation", "目标达成！冲向海滩！", 0.2f, 0.2f, 0.9f, 0.2f,
         "目标达\n成！冲向\n海滩！"},
    };
    for (const auto& c : cases) {
        const auto fit = LabelFitter::Fit(c.text, c.tableSize, c.floorSize, c.maxWidth, Measure);
        EXPECT_NEAR(fit.characterSize, c.size, 0.006f) << c.what;
        EXPECT_EQ(fit.text, c.fitted) << c.what;
        EXPECT_GE(fit.characterSize, c.floorSize) << c.what;
    }
}

TEST(LabelFit, TheFloorIsReadableAndKeepsUpWithTheEnglishLetters) {
    // A label whose em is 2 world units per unit of size: 0.12 / 2 = 0.06 keeps it readable...
    EXPECT_FLOAT_EQ(LabelFitter::SmallestSize(2.0f, 0.05f), 0.06f);
    // ...and a translation keeps at least 70 % of the English size.
    EXPECT_FLOAT_EQ(LabelFitter::SmallestSize(2.0f, 0.12f), 0.084f);
}

}  // namespace
