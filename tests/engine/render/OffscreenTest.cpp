// Frames drawn offscreen with the software renderer: screenshots, pixels in the right place
// and order, no seams between neighbours, quarter turns, unmirrored text, meshes, the
// resolution cap; and the platform's own events.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/TextMesh.h"
#include "support/RenderFixture.h"
#include "support/Unwrap.h"

using namespace engine;
using render_test::FramePixels;
using render_test::MakeCamera;
using render_test::MakeSquare;
using render_test::Near;

namespace {

class OffscreenTest : public render_test::RenderTest {
protected:
    // 320 x 180 pixels showing 3.2 x 1.8 units: 100 pixels per unit, origin in the middle.
    Camera* BlueCamera() {
        Camera* cam = MakeCamera(0.9f);
        cam->backgroundColor = Color(0, 0, 1);
        return cam;
    }
};

TEST_F(OffscreenTest, ScreenshotIsTheRequestedFrameAsAPng) {
    PlatformOptions o;
    o.headless = true;
    o.width = 320;
    o.height = 180;
    o.screenshotPath = (dir / "shot.png").string();
    o.screenshotFrame = 3;
    std::string error;
    ASSERT_TRUE(Unwrap(Platform::Start(o), error)) << error;
    BlueCamera();
    MakeSquare("red", {0, 0, 0}, {255, 0, 0, 255});
    Engine::RunFrames(2);
    EXPECT_FALSE(std::filesystem::exists(o.screenshotPath));
    EXPECT_FALSE(Platform::ScreenshotWritten());
    Engine::RunFrames(1);
    ASSERT_TRUE(Platform::ScreenshotWritten());
    SDL_Surface* raw = IMG_Load(o.screenshotPath.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    EXPECT_EQ(png->w, 320);
    EXPECT_EQ(png->h, 180);
    auto px = [&](int x, int y) {
        auto* p = static_cast<Uint8*>(png->pixels) + y * png->pitch + x * 4;
        return render_test::Pixel{p[0], p[1], p[2]};
    };
    EXPECT_TRUE(Near(px(160, 90), 255, 0, 0));
    EXPECT_TRUE(Near(px(115, 45), 255, 0, 0));  // just inside the square's top-left corner
    EXPECT_TRUE(Near(px(105, 35), 0, 0, 255));  // just outside it
    EXPECT_TRUE(Near(px(2, 2), 0, 0, 255));
    SDL_FreeSurface(png);
}

TEST_F(OffscreenTest, NothingIsDrawnHeadlessWithoutAScreenshot) {
    StartNull(320, 180);
    BlueCamera();
    MakeSquare("red", {0, 0, 0}, {255, 0, 0, 255});
    Engine::RunFrames(3);
    EXPECT_EQ(RenderDevice::renderer(), nullptr);
    EXPECT_EQ(SceneRenderer::LastFrame().drawn, 0);
    std::string error;
    EXPECT_EQ(Unwrap(RenderDevice::ReadPixels(), error), nullptr);
    EXPECT_NE(error.find("nothing is rendered"), std::string::npos);
}

TEST_F(OffscreenTest, OrderTintMirrorAndViewportsShowInThePixels) {
    StartOffscreen();
    Camera* cam = BlueCamera();
    auto* low = MakeSquare("low", {0, 0, 0}, {255, 255, 255, 255});
    low->color = Color(0, 1, 0);  // white texture tinted green
    auto* high = MakeSquare("high", {0.2f, 0, 0}, {255, 0, 0, 255});
    high->sortingOrder = 1;
    Engine::Frame(1.0 / 60);
    {
        FramePixels f;
        EXPECT_TRUE(Near(f.At(160, 90), 255, 0, 0)) << "the higher order covers the lower";
        EXPECT_TRUE(Near(f.At(115, 90), 0, 255, 0));
    }
    high->sortingOrder = -1;
    low->sharedMaterial = std::make_shared<Material>();
    low->sharedMaterial->color = Color(1, 1, 1, 0.5f);  // half-transparent green over blue
    Engine::Frame(1.0 / 60);
    {
        FramePixels f;
        EXPECT_TRUE(Near(f.At(115, 90), 0, 128, 127, 3)) << "half green over the blue background";
        EXPECT_TRUE(Near(f.At(160, 90), 127, 128, 0, 3)) << "half green over the red square, now below";
    }
    low->sharedMaterial = nullptr;
    // Mirrored: the red square, right of the centre in the world, shows left of it.
    cam->MirrorX = true;
    high->sortingOrder = 1;
    high->transform()->SetPosition({1.0f, 0, 0});
    Engine::Frame(1.0 / 60);
    {
        FramePixels f;
        EXPECT_TRUE(Near(f.At(60, 90), 255, 0, 0));
        EXPECT_TRUE(Near(f.At(260, 90), 0, 0, 255));
    }
    // A second camera on the right half, cleared to black, culling the squares' layer.
    Camera* side = MakeCamera(0.9f);
    side->depth = 1;
    side->rect = {0.5f, 0, 0.5f, 1};
    side->backgroundColor = Color(0, 0, 0);
    side->cullingMask = 0;
    Engine::Frame(1.0 / 60);
    {
        FramePixels f;
        EXPECT_TRUE(Near(f.At(60, 90), 255, 0, 0));
        EXPECT_TRUE(Near(f.At(170, 90), 0, 0, 0));
        EXPECT_TRUE(Near(f.At(150, 90), 0, 255, 0));
    }
}

// Two unit squares side by side and two stacked, at fractional scales and camera positions
// swept across a pixel, mirrored or not: their shared edges must leave no background showing.
TEST_F(OffscreenTest, AbuttingSpritesLeaveNoSeamAtFractionalPositions) {
    StartOffscreen();
    Camera* cam = BlueCamera();
    MakeSquare("left", {-0.5f, 0, 0}, {255, 0, 0, 255});
    MakeSquare("right", {0.5f, 0, 0}, {255, 0, 0, 255});
    MakeSquare("below", {-0.5f, -1, 0}, {255, 0, 0, 255});
    for (float size : {0.87f, 0.93f, 0.9f})  // 103.4, 96.8 and a whole 100 pixels per unit
        for (bool mirror : {false, true})
            for (int step = 0; step < 10; ++step) {
                const float ppu = 90.0f / size, shift = (static_cast<float>(step) * 0.1f + 0.03f) / ppu;
                cam->orthographicSize = size;
                cam->MirrorX = mirror;
                cam->transform()->SetPosition({shift, -0.5f - shift * 0.7f, -10});
                Engine::Frame(1.0 / 60);
                auto at = [&](float x, float y) { return SceneRenderer::WorldToDevice(*cam, {x, y, 0}); };
                const std::string where = "size " + std::to_string(size) + (mirror ? " mirrored" : "") +
                                          " step " + std::to_string(step);
                FramePixels f;
                const Vector2 vertical = at(0, 0), horizontal = at(-0.5f, -0.5f);
                for (int d = -4; d <= 4; ++d) {
                    EXPECT_TRUE(
                        Near(f.At(static_cast<int>(vertical.x) + d, static_cast<int>(vertical.y)), 255, 0, 0))
                        << "background between the side-by-side pair, " << where;
                    EXPECT_TRUE(Near(f.At(static_cast<int>(horizontal.x), static_cast<int>(horizontal.y) + d),
                                     255, 0, 0))
                        << "background between the stacked pair, " << where;
                }
                // Edges move by half a pixel at most: the outer edge stays where it was.
                const Vector2 outer = at(-1, 0);
                const int out = mirror ? 2 : -2;
                EXPECT_TRUE(Near(f.At(static_cast<int>(outer.x) + out, static_cast<int>(outer.y)), 0, 0, 255))
                    << where;
                EXPECT_TRUE(Near(f.At(static_cast<int>(outer.x) - out, static_cast<int>(outer.y)), 255, 0, 0))
                    << where;
            }
}

TEST_F(OffscreenTest, QuarterTurnedSpritesKeepTheirTurnAtFractionalPositions) {
    StartOffscreen();
    Camera* cam = BlueCamera();
    // One unit wide, half a unit high, red on its left half and green on its right.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 50, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect right{50, 0, 50, 50};
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 255, 0, 255));
    auto* go = GameObject::Create("bar");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(Texture2D::FromSurface(s), {0, 0, 100, 50});
    // Turned anticlockwise its right half is on top; turned clockwise, below.
    for (float turn : {90.0f, -90.0f, 270.0f, 450.0f})
        for (float shift : {0.0f, 0.0037f, 0.0061f}) {
            go->transform()->SetEulerAngles({0, 0, turn});
            cam->transform()->SetPosition({shift, shift, -10});
            Engine::Frame(1.0 / 60);
            const bool greenOnTop = std::sin(turn * Mathf::Deg2Rad) > 0;
            FramePixels f;
            for (int x : {150, 170}) {
                EXPECT_TRUE(Near(f.At(x, 90 - 30), greenOnTop ? 0 : 255, greenOnTop ? 255 : 0, 0))
                    << turn << " degrees, shift " << shift;
                EXPECT_TRUE(Near(f.At(x, 90 + 30), greenOnTop ? 255 : 0, greenOnTop ? 0 : 255, 0))
                    << turn << " degrees, shift " << shift;
            }
            EXPECT_TRUE(Near(f.At(160 + 40, 90), 0, 0, 255)) << turn << " degrees: half a unit wide";
        }
}

// Pixels of the frame's middle, as a string to compare whole images.
std::string Snapshot() {
    FramePixels f;
    std::string out;
    for (int y = 40; y < 140; ++y)
        for (int x = 100; x < 220; ++x) {
            auto p = f.At(x, y);
            out.push_back(static_cast<char>(p.r));
            out.push_back(static_cast<char>(p.g));
        }
    return out;
}

TEST_F(OffscreenTest, TextReadsTheSameThroughAMirroringCameraOrANegativeScale) {
    StartOffscreen();
    Camera* cam = BlueCamera();
    auto* label = GameObject::Create("label");
    auto* tm = label->AddComponent<TextMesh>();
    tm->text = "F7";  // no mirror image of either looks the same
    tm->font = Resources::Load<Font>(Font::GENERAL);
    tm->fontSize = 40;
    tm->characterSize = 0.2f;  // 0.8 units = 80 pixels per em
    tm->anchor = TextAnchor::MiddleCenter;
    tm->color = Color(1, 1, 0);
    Engine::Frame(1.0 / 60);
    std::string plain = Snapshot();
    int yellow = 0;
    {
        FramePixels f;
        for (int y = 40; y < 140; ++y)
            for (int x = 100; x < 220; ++x) yellow += Near(f.At(x, y), 255, 255, 0, 40);
    }
    EXPECT_GT(yellow, 300) << "the text was drawn";

    cam->MirrorX = true;
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(Snapshot(), plain) << "mirroring camera";
    cam->MirrorX = false;
    label->transform()->SetLocalScale({-1, 1, 1});
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(Snapshot(), plain) << "negative scale";
    // A sprite does mirror (the control: the snapshot sees the difference).
    label->transform()->SetLocalScale({1, 1, 1});
    tm->anchor = TextAnchor::MiddleLeft;
    Engine::Frame(1.0 / 60);
    EXPECT_NE(Snapshot(), plain);
}

// Absurd sizes (a font size of a million, a sprite scaled 10,000 times) are drawn cut to the
// screen: the frame shows their colour instead of taking the renderer down.
TEST_F(OffscreenTest, AbsurdlyLargeQuadsAreCutToTheScreen) {
    StartOffscreen();
    MakeCamera(0.9f);
    auto* label = GameObject::Create("label");
    auto* tm = label->AddComponent<TextMesh>();
    tm->text = "\xe2\x96\x88";  // a full block: the middle of the screen is inside the glyph
    tm->font = Resources::Load<Font>(Font::GENERAL);
    tm->fontSize = 1000000;
    tm->characterSize = 10000;
    tm->anchor = TextAnchor::MiddleCenter;
    tm->color = Color(1, 1, 0);
    Engine::Frame(1.0 / 60);
    label->SetActive(false);
    auto* big = render_test::MakeSquare("big", {0, 0, 0}, {0, 255, 0, 255});
    big->transform()->SetLocalScale({10000, 10000, 1});
    Engine::Frame(1.0 / 60);
    FramePixels f;
    EXPECT_TRUE(Near(f.At(160, 90), 0, 255, 0)) << "the huge sprite covers the screen";
    EXPECT_TRUE(Near(f.At(5, 5), 0, 255, 0));
}

// A full-screen dim stretched from a few texels of an atlas (as the menus draw it) is drawn
// evenly; the renderer's magnified copy of it used to crash.
TEST_F(OffscreenTest, AFewTexelsStretchedOverTheScreenDrawEvenly) {
    StartOffscreen(960, 540);
    MakeCamera(2.7f);
    auto* go = GameObject::Create("dim");
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = Resources::Load<Sprite>("Sprites/UI:Dim");
    ASSERT_NE(sr->sprite, nullptr);
    sr->color = Color(0, 0, 0, 0.55f);
    for (Vector3 scale : {Vector3{62, 36, 1}, Vector3{59, 33, 1}, Vector3{200, 200, 1}}) {
        go->transform()->SetLocalScale(scale);
        Engine::Frame(1.0 / 60);
        FramePixels f;
        const render_test::Pixel centre = f.At(480, 270);
        for (auto [x, y] : {std::pair{20, 20}, {940, 20}, {480, 520}, {20, 520}, {700, 300}})
            EXPECT_TRUE(Near(f.At(x, y), centre.r, centre.g, centre.b, 2))
                << x << "," << y << " scale " << scale.x;
    }
}

TEST_F(OffscreenTest, MeshesDrawWithVertexColoursAndMaterials) {
    StartOffscreen();
    BlueCamera();
    auto* go = GameObject::Create("quad");
    auto mesh = std::make_shared<Mesh>();
    mesh->vertices = {{-1, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}, {-1, 0.5f, 0}};
    mesh->colors = {Color(1, 0, 0), Color(1, 0, 0), Color(1, 0, 0), Color(1, 0, 0)};
    mesh->triangles = {0, 1, 2, 0, 2, 3};
    mesh->RecalculateBounds();
    go->AddComponent<MeshFilter>()->mesh = mesh;
    auto* mr = go->AddComponent<MeshRenderer>();
    Engine::Frame(1.0 / 60);
    {
        FramePixels f;
        EXPECT_TRUE(Near(f.At(160, 90), 255, 0, 0));
        EXPECT_TRUE(Near(f.At(160, 30), 0, 0, 255));
    }
    EXPECT_NEAR(mr->bounds().size.x, 2.0f, 1e-5f);
    // A textured quad cut from a sprite, tinted by the renderer's own material copy.
    auto sprite = Sprite::Create(render_test::SolidTexture(50, 50, {255, 255, 255, 255}), {0, 0, 50, 50});
    go->GetComponent<MeshFilter>()->mesh = Mesh::FromSprite(*sprite);
    auto shared = std::make_shared<Material>();
    mr->sharedMaterial = shared;
    mr->material()->color = Color(0, 1, 0);
    EXPECT_EQ(shared->color, Color::white()) << "the shared material stays as it was";
    Engine::Frame(1.0 / 60);
    {
        FramePixels f;
        EXPECT_TRUE(Near(f.At(160, 90), 0, 255, 0));
        EXPECT_TRUE(Near(f.At(200, 90), 0, 0, 255));  // the quad is half a unit wide
    }
}

TEST_F(OffscreenTest, ResolutionCapDrawsSmallerAndStretchesToTheScreen) {
    StartOffscreen();
    BlueCamera();
    MakeSquare("red", {0, 0, 0}, {255, 0, 0, 255});
    Screen::SetResolution(160, 90, true);
    int w, h;
    Screen::renderResolution(w, h);
    EXPECT_EQ(w, 160);
    EXPECT_EQ(h, 90);
    EXPECT_EQ(Screen::width(), 320);  // coordinates stay in screen pixels
    EXPECT_EQ(Camera::main()->pixelWidth(), 320);
    Engine::Frame(1.0 / 60);
    FramePixels f;
    EXPECT_EQ(f.width(), 320);
    EXPECT_TRUE(Near(f.At(160, 90), 255, 0, 0));
    EXPECT_TRUE(Near(f.At(100, 90), 0, 0, 255));
    EXPECT_TRUE(Near(f.At(120, 60), 255, 0, 0, 40));
    // A cap above the screen's size changes nothing.
    Screen::SetResolution(4000, 4000, false);
    Screen::renderResolution(w, h);
    EXPECT_EQ(w, 320);
}

class PauseRecorder : public Component {
public:
    std::vector<std::string> log;
    void OnApplicationPause(bool p) override { log.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { log.push_back(f ? "focus" : "blur"); }
};

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

TEST_F(OffscreenTest, FocusMinimiseAndQuitEventsReachTheGame) {
    static int dispatched = 0;
    static bool handlerAdded = false;
    if (!handlerAdded) PlatformEvents::AddHandler([](const SDL_Event&) { ++dispatched; });
    handlerAdded = true;
    dispatched = 0;
    auto* rec = GameObject::Create("rec")->AddComponent<PauseRecorder>();
    Platform::HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(Engine::ApplicationPaused());
    Platform::HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));  // no second notice
    Platform::HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(Engine::ApplicationPaused());
    EXPECT_EQ(rec->log, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));

    rec->log.clear();
    Application::runInBackground = true;
    Platform::HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(Engine::ApplicationPaused());
    Platform::HandleEvent(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(Engine::ApplicationPaused());
    Platform::HandleEvent(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    EXPECT_FALSE(Engine::ApplicationPaused());
    Platform::HandleEvent(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(rec->log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(Engine::QuitRequested());
    Platform::HandleEvent(quit);
    EXPECT_TRUE(Engine::QuitRequested());
    EXPECT_EQ(dispatched, 8) << "every event also goes to the handlers";
}

// Sets environment variables for one scope and puts the old values back.
class EnvScope {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        _saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~EnvScope() {
        for (auto it = _saved.rbegin(); it != _saved.rend(); ++it) {
            if (it->second)
                setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

TEST_F(OffscreenTest, NoDisplaySaysSoInOneLineAndHowToRunHeadless) {
    EnvScope env;
    env.Set("SDL_VIDEODRIVER", nullptr);
    env.Set("DISPLAY", nullptr);
    env.Set("WAYLAND_DISPLAY", nullptr);
    PlatformOptions o;  // windowed
    std::string error;
    EXPECT_FALSE(Unwrap(Platform::Start(o), error));
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("--headless"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(RenderDevice::window(), nullptr);
}

TEST_F(OffscreenTest, WindowTogglesFullscreenWithF11AndAltEnter) {
    EnvScope env;
    env.Set("SDL_VIDEODRIVER", "dummy");  // asked for by name, so a window on it is fine
    PlatformOptions o;
    o.vsync = false;
    std::string error;
    ASSERT_TRUE(Unwrap(Platform::Start(o), error)) << error;
    ASSERT_NE(RenderDevice::window(), nullptr);
    EXPECT_FALSE(Screen::fullScreen());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F11;
    Platform::HandleEvent(key);
    EXPECT_TRUE(Screen::fullScreen());
    key.key.repeat = 1;  // a held key does not flicker
    Platform::HandleEvent(key);
    EXPECT_TRUE(Screen::fullScreen());
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_RETURN;
    Platform::HandleEvent(key);
    EXPECT_TRUE(Screen::fullScreen()) << "Enter alone is no toggle";
    key.key.keysym.mod = KMOD_LALT;
    Platform::HandleEvent(key);
    EXPECT_FALSE(Screen::fullScreen());
    // The window's frames are drawn too.
    BlueCamera();
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(SceneRenderer::LastFrame().cameras, 1);
}

}  // namespace
