// The four font slots: each language's text has every glyph in every slot that language
// uses; text layout by anchor, alignment, lines and size.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "support/RenderFixture.h"
#include "support/Unwrap.h"

using namespace engine;

namespace {

class FontTest : public render_test::RenderTest {};

std::shared_ptr<Font> Slot(const char* path) {
    std::string error;
    auto f = Unwrap(Resources::TryLoad<Font>(path), error);
    EXPECT_TRUE(f) << error;
    return f;
}

std::string Hex(const std::vector<char32_t>& cps) {
    std::string out;
    char buf[16];
    for (char32_t c : cps) {
        std::snprintf(buf, sizeof buf, " U+%04X", static_cast<unsigned>(c));
        out += buf;
    }
    return out;
}

// Menu labels, notes and speech of each language: its letters with their accents, the
// punctuation game texts use, and a sample sentence.
struct Language {
    const char* name;
    std::vector<const char*> slots;  // every slot this language's texts are drawn with
    const char* sample;
};
const Language LANGUAGES[] = {
    {"English",
     {Font::DISPLAY, Font::GENERAL, Font::BUBBLE},
     "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 .,:;!?'\"()-+%/&*#@ Tap to start! "
     "You've got 3 zombies"},
    {"Dutch",
     {Font::DISPLAY, Font::GENERAL, Font::BUBBLE},
     "Één zombie, geen paniek! Tik om te spelen. Ë ë Ï ï é è ó ö ü ‘’ “” …"},
    {"German", {Font::GENERAL}, "ÄÖÜäöüß Größere Horde! Tippe zum Starten „Los!“ – weiter …"},
    {"French",
     {Font::GENERAL},
     // Capital Y with diaeresis is left out: the general font has none, and only place names use it.
     "àâæçéèêëîïôœùûüÿ ÀÂÆÇÉÈÊËÎÏÔŒÙÛÜ « Touchez pour jouer ! » Déjà prêt ?"},
    {"Spanish", {Font::GENERAL}, "áéíóúüñ ÁÉÍÓÚÜÑ ¿Listo? ¡Toca para jugar! Niño, corazón"},
    {"Italian", {Font::GENERAL}, "àèéìíîòóùú ÀÈÉÌÍÎÒÓÙÚ Tocca per giocare! Perché no? Città"},
    {"Portuguese", {Font::GENERAL}, "ãõáâàçéêíóôú ÃÕÁÂÀÇÉÊÍÓÔÚ Toque para jogar! Ação, coração"},
    {"Russian",
     {Font::GENERAL},
     "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдеёжзийклмнопрстуфхцчшщъыьэюя «Нажми, чтобы играть!» — ещё"},
    {"Korean", {Font::KOREAN}, "게임 시작! 좀비 무리를 이끌고 해적을 모두 잡아라. 코인 3개 획득 (레벨 10)"},
    {"Chinese", {Font::GENERAL}, "开始游戏！僵尸大军，抓住所有海盗。金币、关卡、皮肤、暂停？继续…“好”"},
};

TEST_F(FontTest, EveryLanguageHasEveryGlyphInTheSlotsItUses) {
    for (const auto& lang : LANGUAGES)
        for (const char* slot : lang.slots) {
            auto font = Slot(slot);
            ASSERT_TRUE(font) << slot;
            auto missing = font->MissingGlyphs(lang.sample);
            EXPECT_TRUE(missing.empty())
                << lang.name << " in " << slot << " (" << font->file() << ") lacks" << Hex(missing);
            // The same answer straight from the font library, glyph by glyph.
            TTF_Font* face = font->Face(24);
            ASSERT_NE(face, nullptr);
            for (char32_t c : DecodeUtf8(lang.sample))
                if (c != ' ') {
                    EXPECT_TRUE(TTF_GlyphIsProvided32(face, c)) << lang.name << " " << Hex({c});
                }
        }
}

TEST_F(FontTest, LatinOnlySlotsReallyLackOtherScripts) {
    // Guards the coverage test itself: the check must see gaps where there are some.
    EXPECT_FALSE(Slot(Font::DISPLAY)->MissingGlyphs("Поймай 해적 海盗").empty());
    EXPECT_FALSE(Slot(Font::BUBBLE)->MissingGlyphs("해적").empty());
    EXPECT_EQ(Slot(Font::DISPLAY)->MissingGlyphs("Hunt\n the pirates").size(), 0u);
    // Collection faces: the Korean and the general slot are different faces.
    EXPECT_NE(Slot(Font::KOREAN)->familyName(), Slot(Font::GENERAL)->familyName());
    std::string error;
    EXPECT_FALSE(Unwrap(Resources::TryLoad<Font>("Fonts/Fancy"), error));
    EXPECT_NE(error.find("no font \"Fonts/Fancy\""), std::string::npos) << error;
}

TEST_F(FontTest, MalformedUtf8DecodesToReplacementCharacters) {
    EXPECT_EQ(DecodeUtf8("a\xC3\xA9z"), (std::u32string{U'a', U'é', U'z'}));
    EXPECT_EQ(DecodeUtf8("\xE4\xB8"), (std::u32string{0xFFFD, 0xFFFD}));  // cut short
    EXPECT_EQ(DecodeUtf8("\xFF"), (std::u32string{0xFFFD}));
}

TEST_F(FontTest, LayoutFollowsAnchorAlignmentLinesAndSize) {
    auto* tm = GameObject::Create("label")->AddComponent<TextMesh>();
    tm->font = Slot(Font::GENERAL);
    tm->text = "WIDE LINE\nab";
    tm->fontSize = 20;
    tm->characterSize = 0.5f;  // one em = 1 unit
    EXPECT_FLOAT_EQ(tm->emSize(), 1.0f);
    tm->fontSize = 0;
    EXPECT_FLOAT_EQ(tm->emSize(), TextMesh::DEFAULT_FONT_SIZE * 0.5f / 10.0f);
    tm->fontSize = 20;

    auto base = tm->LayOut(64);
    ASSERT_EQ(base.lines.size(), 2u);
    const float w = base.block.size.x, h = base.block.size.y;
    EXPECT_GT(base.lines[0].width, base.lines[1].width);
    EXPECT_NEAR(w, base.lines[0].width, 1e-5f);
    EXPECT_GT(h, 1.5f * base.lineHeight);  // two lines
    struct Case {
        TextAnchor anchor;
        float left, top;
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},
        {TextAnchor::UpperCenter, -w / 2, 0},
        {TextAnchor::UpperRight, -w, 0},
        {TextAnchor::MiddleLeft, 0, h / 2},
        {TextAnchor::MiddleCenter, -w / 2, h / 2},
        {TextAnchor::LowerRight, -w, h},
    };
    for (auto& c : cases) {
        tm->anchor = c.anchor;
        auto l = tm->LayOut(64);
        EXPECT_NEAR(l.block.min().x, c.left, 1e-4f) << int(c.anchor);
        EXPECT_NEAR(l.block.max().y, c.top, 1e-4f) << int(c.anchor);
        EXPECT_NEAR(l.lines[0].top, c.top, 1e-4f) << int(c.anchor);
    }
    tm->anchor = TextAnchor::UpperLeft;
    const float shortLine = base.lines[1].width;
    for (auto [align, x] :
         {std::pair{TextAlignment::Left, 0.0f}, std::pair{TextAlignment::Center, (w - shortLine) / 2},
          std::pair{TextAlignment::Right, w - shortLine}}) {
        tm->alignment = align;
        EXPECT_NEAR(tm->LayOut(64).lines[1].x, x, 1e-4f) << int(align);
    }
    // Line spacing stretches the step between lines; size scales everything.
    tm->lineSpacing = 2.0f;
    auto spaced = tm->LayOut(64);
    EXPECT_NEAR(spaced.lines[0].top - spaced.lines[1].top, 2 * (base.lines[0].top - base.lines[1].top),
                1e-4f);
    tm->lineSpacing = 1.0f;
    tm->characterSize = 1.0f;
    EXPECT_NEAR(tm->LayOut(64).block.size.x, 2 * w, 1e-4f);
    // World bounds follow the transform.
    tm->transform()->SetPosition({5, 1, 0});
    tm->transform()->SetLocalScale({0.5f, 0.5f, 1});
    Bounds b = tm->bounds();
    EXPECT_NEAR(b.min().x, 5, 1e-3f);
    EXPECT_NEAR(b.max().y, 1, 1e-3f);
    EXPECT_NEAR(b.size.x, w, 1e-2f);
}

}  // namespace
