// Drawing on the headless software renderer: order, sliced sizes, materials, text, screenshots.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>

#include "engine/core/log.h"
#include "engine/render/font_cache.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_label.h"
#include "render_fixture.h"

namespace {

using namespace engine;
using zorvat::testing::Near;

// Draws small scenes off-screen and checks single pixels. A test adds sprites, a label or
// particles through the fixture, calls Frame() and compares At(x, y) with an expected colour
// through Near. A change to a sprite, material or transform is read back only after another
// Frame(), so each group of expectations follows one. Distances are in world units around the
// middle of the view. The Fonts tests need no scene and query FontCache and its atlases directly.
constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

class Drawing : public zorvat::testing::RenderFixture {};

// The two pairs of squares stand apart: size 2 makes the left pair cover x -2 to 0 and the right
// pair 0.5 to 2.5, so each sampled point sees one pair only.
TEST_F(Drawing, HigherOrderDrawsOnTopAndTiesFollowSceneOrder) {
    SpriteRenderer* first = AddSprite("Square", {-1, 0, 0}, kRed, 2);
    SpriteRenderer* second = AddSprite("Square", {-1, 0, 0}, kGreen, 2);
    AddSprite("Square", {1.5f, 0, 0}, kBlue, 2)->SetSortingOrder(3);
    SpriteRenderer* under = AddSprite("Square", {1.5f, 0, 0}, kRed, 2);
    Frame();
    EXPECT_TRUE(Near(At(-1, 0), kGreen));   // equal order: the later one on top
    EXPECT_TRUE(Near(At(1.5f, 0), kBlue));  // order 3 over order 0, whatever the scene order
    // Both pairs turn over: first now has 1 against second's 0, and under has 4 against the blue
    // square's 3.
    first->SetSortingOrder(1);
    under->SetSortingOrder(4);
    Frame();
    EXPECT_TRUE(Near(At(-1, 0), kRed));
    EXPECT_TRUE(Near(At(1.5f, 0), kRed));
    // Hiding and showing a part again does not move it above its equals.
    first->SetSortingOrder(0);
    // The orders are equal again at this point, so only scene order decides. If reactivation added
    // the sprite to the end of a draw list, red would come out on top here.
    first->GetGameObject()->SetActive(false);
    first->GetGameObject()->SetActive(true);
    Frame();
    EXPECT_TRUE(Near(At(-1, 0), kGreen));
    // With both squares of the left pair hidden, the background shows through, which is black.
    second->GetGameObject()->SetActive(false);
    first->GetGameObject()->SetActive(false);
    Frame();
    EXPECT_TRUE(Near(At(-1, 0), Color::Black()));
}

// The kind and colour set on the template must reach both copies, while a material value set on
// one copy must stay with that copy.
TEST_F(Drawing, CopiesOfATemplateDrawWithTheirOwnMaterial) {
    GameObject* prefab = GameObject::CreateTemplate("Body");
    auto* original = prefab->AddComponent<SpriteRenderer>();
    original->SetSprite(SpriteFactory::Shared().Get("Square"));
    original->SetColor(kGreen);
    original->GetMaterial().SetKind(MaterialKind::Fill);
    Frame();
    EXPECT_TRUE(Near(At(0, 0), Color::Black()));  // templates are never drawn
    GameObject* a = Instantiate(*prefab);
    GameObject* b = Instantiate(*prefab);
    b->GetTransform()->SetLocalPosition({2, 0, 0});
    // Only b is emptied. If the copies shared a material, a would turn dark as well and the check
    // at x 0 would fail.
    b->GetComponent<SpriteRenderer>()->GetMaterial().SetFloat("_FillAmount", 0);
    Frame();
    EXPECT_TRUE(Near(At(0, 0.3f), kGreen));
    // The unfilled part is drawn at 0.3 of the sprite's colour, so green 1 becomes 0.3.
    EXPECT_TRUE(Near(At(2, 0.3f), {0, 0.3f, 0, 1}));
    Destroy(a);
    Frame();
    EXPECT_TRUE(Near(At(0, 0.3f), Color::Black()));
}

TEST_F(Drawing, ColourAlphaBlendsOverWhatIsBeneath) {
    AddSprite("Square", {0, 0, 0}, kBlue, 2);
    // Half-transparent red over opaque blue gives 0.5 * red + 0.5 * blue, which is (0.5, 0, 0.5).
    // The wider tolerance leaves room for rounding, as one half has no exact 8-bit value.
    AddSprite("Square", {0, 0, 0}, {1, 0, 0, 0.5f}, 2);
    Frame();
    EXPECT_TRUE(Near(At(0, 0), {0.5f, 0, 0.5f, 1}, 0.05f));
}

TEST_F(Drawing, SlicedSpriteCoversItsDrawnSizeAndKeepsItsCorners) {
    SpriteRenderer* bar = AddSprite("RoundedSquare", {0, 0, 0}, kGreen);
    bar->SetDrawMode(SpriteDrawMode::Sliced);
    bar->SetSize({6, 1});
    Frame();
    // A size of 6 by 1 around the origin spans x -3 to 3 and y -0.5 to 0.5, so 2.8 is inside while
    // 3.2 and y 0.55 are outside.
    EXPECT_TRUE(Near(At(2.8f, 0), kGreen));  // stretched to 6 units wide
    EXPECT_TRUE(Near(At(-2.8f, 0), kGreen));
    EXPECT_TRUE(Near(At(3.2f, 0), Color::Black()));
    EXPECT_TRUE(Near(At(0, 0.55f), Color::Black()));
    // The corner keeps its 0.2-unit radius instead of stretching to the bar's width.
    EXPECT_TRUE(Near(At(-2.97f, 0.47f), Color::Black()));
    // The top left corner's arc is centred on (-2.8, 0.3). This point is about 0.07 from it and
    // therefore inside the 0.2 radius; the one before is about 0.24 away and therefore outside.
    EXPECT_TRUE(Near(At(-2.85f, 0.35f), kGreen));
    // In simple mode the drawn size is ignored.
    bar->SetDrawMode(SpriteDrawMode::Simple);
    // The size of 6 by 1 is still set, but the sprite falls back to its natural width of one unit:
    // 0.4 is covered and 2.8 is not.
    Frame();
    EXPECT_TRUE(Near(At(2.8f, 0), Color::Black()));
    EXPECT_TRUE(Near(At(0.4f, 0), kGreen));
}

// Three units of width hold three one-unit circles, centred on -1, 0 and 1. A single circle
// stretched to the full width would also cover the points between them.
TEST_F(Drawing, TiledSpriteRepeatsItsPicture) {
    SpriteRenderer* row = AddSprite("Circle", {0, 0, 0}, kRed);
    row->SetDrawMode(SpriteDrawMode::Tiled);
    row->SetSize({3, 1});
    Frame();
    for (float x : {-1.0f, 0.0f, 1.0f}) EXPECT_TRUE(Near(At(x, 0), kRed)) << x;          // circle centres
    // The point (0.5, 0.45) is about 0.67 from the two nearest centres, beyond the circles' radius
    // of 0.5.
    for (float x : {-0.5f, 0.5f}) EXPECT_TRUE(Near(At(x, 0.45f), Color::Black())) << x;  // between circles
}

TEST_F(Drawing, FlipMirrorsAboutThePivot) {
    SpriteRenderer* arrow = AddSprite("Triangle", {0, 0, 0}, kGreen, 2);
    Frame();
    EXPECT_TRUE(Near(At(0.8f, 0), kGreen));  // the tip points right
    EXPECT_TRUE(Near(At(-0.8f, 0), Color::Black()));
    // The flip changes the picture only; the object keeps its position and scale, so the tip moves
    // from x 0.8 to -0.8 around the origin.
    arrow->SetFlipX(true);
    Frame();
    EXPECT_TRUE(Near(At(0.8f, 0), Color::Black()));
    EXPECT_TRUE(Near(At(-0.8f, 0), kGreen));
}

TEST_F(Drawing, RotationAndCameraPositionAreApplied) {
    SpriteRenderer* bar = AddSprite("Square", {0, 0, 0}, kRed);
    bar->SetDrawMode(SpriteDrawMode::Sliced);
    bar->SetSize({4, 0.5f});
    // The bar is 4 wide and 0.5 high, so a quarter turn makes it cover y -2 to 2 and only x -0.25
    // to 0.25.
    bar->GetTransform()->SetLocalRotation(90);
    Frame();
    EXPECT_TRUE(Near(At(0, 1.7f), kRed));
    EXPECT_TRUE(Near(At(1.7f, 0), Color::Black()));
    // A camera moved right (a shake) sees the world shifted left.
    camera->GetTransform()->SetLocalPosition({1, 0, -10});
    Frame();
    // At() measures from the middle of the view, not from the world's origin: with the camera at x
    // 1, the bar at world x 0 is read at -1.
    EXPECT_TRUE(Near(At(-1, 1.7f), kRed));
}

TEST_F(Drawing, FillMaterialFillsFromTheBottomAndOutlinesOnToggle) {
    SpriteRenderer* body = AddSprite("Square", {0, 0, 0}, kGreen, 2);
    Material& m = body->GetMaterial();
    m.SetKind(MaterialKind::Fill);
    // A property can be addressed by this ID or by its name, as "_Toggle" is below.
    const int fill = Material::PropertyToID("_FillAmount");
    // The square spans y -1 to 1, so a quarter fill ends at -1 + 0.25 * 2 = -0.5. The samples at
    // -0.6 and -0.4 lie on either side of that line.
    m.SetFloat(fill, 0.25f);
    Frame();
    const Color dark{0, 0.3f, 0, 1};
    EXPECT_TRUE(Near(At(0, -0.9f), kGreen));
    EXPECT_TRUE(Near(At(0, -0.6f), kGreen));
    EXPECT_TRUE(Near(At(0, -0.4f), dark));
    EXPECT_TRUE(Near(At(0, 0.9f), dark));
    EXPECT_TRUE(Near(At(0, 1.1f), Color::Black()));  // no outline yet
    // Filling is relative to the sprite, so it turns with the body.
    body->GetTransform()->SetLocalRotation(180);
    Frame();
    // After the half turn the sprite's own bottom is at the top of the screen, so the filled
    // quarter is found there.
    EXPECT_TRUE(Near(At(0, 0.9f), kGreen));
    EXPECT_TRUE(Near(At(0, -0.9f), dark));
    // The outline is drawn outside the shape: the square ends at 1, and the white is found at 1.1
    // above and to the left.
    m.SetInt("_Toggle", 1);
    m.SetFloat(fill, 1);
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kGreen));
    EXPECT_TRUE(Near(At(0, 1.1f), Color::White()));
    EXPECT_TRUE(Near(At(-1.1f, 0), Color::White()));
    // An empty fill darkens the whole body even with the outline switched on.
    m.SetFloat(fill, 0);
    Frame();
    EXPECT_TRUE(Near(At(0, 0.9f), dark));
    EXPECT_TRUE(Near(At(0, -0.9f), dark));
}

TEST_F(Drawing, RingMaterialDrawsItsArcClockwiseFromTheTop) {
    SpriteRenderer* ring = AddSprite("Ring", {0, 0, 0}, kRed, 4);
    ring->GetMaterial().SetKind(MaterialKind::Ring);
    // The sprite is drawn at size 4, so 1.72 is 0.43 in the sprite's own units.
    const float r = 1.72f;  // the middle of the band
    const int arc = Material::PropertyToID("_Arc1");
    struct Case {
        float degrees;
        bool top, right, bottom, left;
    };
    // Points just clockwise of 12, 3, 6 and 9 o'clock.
    for (const Case& c : {Case{360, true, true, true, true}, Case{100, true, true, false, false},
                          Case{200, true, true, true, false}, Case{10, true, false, false, false},
                          Case{0, false, false, false, false}}) {
        // Names the angle in a failure message, since all five cases run through the same
        // expectations.
        SCOPED_TRACE(c.degrees);
        ring->GetMaterial().SetFloat(arc, c.degrees);
        Frame();
        // The offset is a fraction of r, so each sample lies atan(0.08), about 4.6 degrees, past
        // its mark: at 4.6, 94.6, 184.6 and 274.6 degrees. An arc of 100 therefore reaches the
        // first two, and an arc of 200 the first three.
        const float s = 0.08f;  // a few degrees past each mark
        EXPECT_EQ(Near(At(r * s, r), kRed, 0.1f), c.top);
        EXPECT_EQ(Near(At(r, -r * s), kRed, 0.1f), c.right);
        EXPECT_EQ(Near(At(-r * s, -r), kRed, 0.1f), c.bottom);
        EXPECT_EQ(Near(At(-r, r * s), kRed, 0.1f), c.left);
        EXPECT_TRUE(Near(At(0, 0), Color::Black()));  // the ring's hole stays empty
    }
}

TEST_F(Drawing, BatchesJoinSpritesOfOneTextureInDrawingOrder) {
    // Stars and circles alternate, so the single batch shows that a change of shape alone does not
    // split one.
    for (int i = 0; i < 20; ++i) AddSprite(i % 2 ? "Circle" : "Star", {0, 0, 0}, kRed);
    Frame();
    EXPECT_EQ(render->Stats().batches, 1);  // every factory shape shares one texture
    EXPECT_EQ(render->Stats().renderers, 20);
    GameObject* label = GameObject::Create("Label");
    label->AddComponent<TextLabel>()->SetText("A");
    // Order 1 puts this circle after the label. It cannot join the first batch although it has the
    // same texture, because that would draw it beneath the text: batches never change the drawing
    // order.
    AddSprite("Circle", {0, 0, 0}, kRed)->SetSortingOrder(1);
    Frame();
    EXPECT_EQ(render->Stats().batches, 3);  // sprites, the label's glyphs, sprites again
}

TEST_F(Drawing, TextLabelDrawsItsGlyphsAlignedAndUnderlined) {
    GameObject* go = GameObject::Create("Label");
    auto* label = go->AddComponent<TextLabel>();
    label->SetText("MMMM");
    label->SetFontSize(1);
    label->SetColor(kGreen);
    label->SetAlignment(TextAlignment::Left);
    Frame();
    // Counts the green samples on a 0.05 grid over a rectangle. The tolerance leaves out the
    // glyphs' half-covered edge pixels.
    auto greenIn = [&](float x0, float x1, float y0, float y1) {
        int count = 0;
        for (float x = x0; x < x1; x += 0.05f)
            for (float y = y0; y < y1; y += 0.05f) count += Near(At(x, y), kGreen, 0.2f);
        return count;
    };
    EXPECT_GT(greenIn(0, 3, -0.5f, 0.5f), 100);  // left-aligned: the text starts at the origin
    // The range stops 0.05 short of the origin, so a smoothed edge on the line itself does not
    // count as text on the wrong side.
    EXPECT_EQ(greenIn(-3, -0.05f, -0.5f, 0.5f), 0);
    label->SetAlignment(TextAlignment::Right);
    Frame();
    EXPECT_EQ(greenIn(0.05f, 3, -0.5f, 0.5f), 0);
    EXPECT_GT(greenIn(-3, 0, -0.5f, 0.5f), 100);
    // Taken before the underline is switched on, because the lower parts of the letters may
    // already fall in this band. Only the increase over this count is credited to the line.
    const int plain = greenIn(-4, 0, -0.8f, -0.25f);
    label->SetUnderline(true);
    Frame();
    EXPECT_GT(greenIn(-4, 0, -0.8f, -0.25f), plain + 10);
}

// Differs from Drawing only in answering true to LazyFrames; scenes are built and read in the same
// way.
class LazyDrawing : public zorvat::testing::RenderFixture {
    bool LazyFrames() const override { return true; }
};

TEST_F(LazyDrawing, PixelsReadAreThoseOfTheLatestFrame) {
    SpriteRenderer* square = AddSprite("Square", {-2, 0, 0}, kGreen);
    Frame();
    EXPECT_TRUE(Near(At(-2, 0), kGreen));
    // The square changes both place and colour, so pixels kept from the first frame would show up
    // as green on the left and as black on the right.
    square->GetTransform()->SetLocalPosition({2, 0, 0});
    square->SetColor(kBlue);
    Frame();
    EXPECT_TRUE(Near(At(-2, 0), Color::Black()));
    EXPECT_TRUE(Near(At(2, 0), kBlue));
    EXPECT_EQ(render->Stats().renderers, 1);  // the frame's geometry was built all the same
}

TEST(Fonts, MissingFontIsAClearError) {
    LogCapture capture;
    EXPECT_EQ(FontCache::Open("/nonexistent/fonts"), nullptr);
    // Fatal on purpose, since the next line reads the first entry and must not run on an empty
    // log.
    ASSERT_EQ(capture.CountLevel(LogLevel::Error), 1);
    EXPECT_NE(capture.Entries()[0].message.find("Font not found: /nonexistent/fonts/DejaVuSans.ttf"),
              std::string::npos);
}

TEST(Fonts, LargeFacesKeepEveryPrintableLetter) {
    auto fonts = FontCache::Open();
    ASSERT_NE(fonts, nullptr);
    // Starts after Open, so it sees only what making the faces and their glyphs logs.
    LogCapture capture;
    // The last size is far over the limit of 192: asking for 400 must still give a face, only a
    // smaller one that is scaled when drawn.
    for (const int size : {96, 112, 160, 192, 400}) {
        for (const bool bold : {false, true}) {
            Font* font = fonts->Get(size, bold);
            ASSERT_NE(font, nullptr);
            EXPECT_LE(font->PixelSize(), 192) << "larger text is drawn scaled up";
            // 33 to 126 are the visible ASCII characters; the space at 32 is left out because it
            // has nothing to draw.
            for (char32_t c = 33; c < 127; ++c)
                EXPECT_GT(font->GetGlyph(c).rect.width, 0)
                    << size << " px, bold " << bold << ", letter " << static_cast<char>(c);
        }
    }
    EXPECT_EQ(capture.CountLevel(LogLevel::Warning), 0);
}

TEST(Fonts, GlyphsAreWhiteAndSoIsTheClearRingThatFilteringSamples) {
    auto fonts = FontCache::Open();
    ASSERT_NE(fonts, nullptr);
    for (const int size : {20, 160}) {
        Font* font = fonts->Get(size, true);
        ASSERT_NE(font, nullptr);
        const Texture& atlas = font->Atlas();
        auto at = [&](int x, int y) {
            // Four bytes per pixel, row after row; index 3 is alpha.
            return atlas.Pixels() + (static_cast<std::size_t>(y) * atlas.Width() + x) * 4;
        };
        const PixelRect white = font->WhiteRect();
        for (int y = 0; y < white.height; ++y)
            for (int x = 0; x < white.width; ++x) EXPECT_EQ(at(white.x + x, white.y + y)[3], 255);
        for (const char32_t c : {U'A', U'g', U'@', U'|'}) {
            const PixelRect r = font->GetGlyph(c).rect;
            int partial = 0;
            // The loops run one pixel beyond the glyph on each side, so they also cover the ring
            // that a filtered lookup at the edge blends in.
            for (int y = r.y - 1; y <= r.y + r.height; ++y)
                for (int x = r.x - 1; x <= r.x + r.width; ++x) {
                    // A glyph at the left or top border of the atlas has no ring pixels on that
                    // side.
                    if (x < 0 || y < 0) continue;
                    const std::uint8_t* p = at(x, y);
                    const bool ring = x < r.x || y < r.y || x == r.x + r.width || y == r.y + r.height;
                    // Filtering mixes the colours of neighbouring pixels, so a clear pixel must be
                    // white too. A black one would give the letters dark fringes.
                    ASSERT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255)
                        << size << " px, '" << static_cast<char>(c) << "' at " << x << "," << y;
                    if (ring) {
                        ASSERT_EQ(p[3], 0);
                    }
                    partial += p[3] > 0 && p[3] < 255;
                }
            EXPECT_GT(partial, 0) << "smoothed edges keep their coverage in alpha";
        }
    }
}

TEST(Fonts, NearbySizesShareAFaceNoSmallerThanAsked) {
    auto fonts = FontCache::Open();
    ASSERT_NE(fonts, nullptr);
    // The sizes a label passes through while its scale doubles: a few faces, not one per pixel.
    std::set<const Font*> faces;
    for (int size = 24; size <= 48; ++size) {
        Font* font = fonts->Get(size, false);
        ASSERT_NE(font, nullptr);
        EXPECT_GE(font->PixelSize(), size) << "never drawn from a smaller face";
        // Bounds the cost of sharing: a request for 24 may get a face of 24 to 29 pixels, but not
        // one of 30.
        EXPECT_LT(font->PixelSize(), size * 1.25) << size;
        faces.insert(font);
    }
    // The 25 sizes asked for must end up on five faces at most.
    EXPECT_LE(faces.size(), 5u);
    EXPECT_NE(fonts->Get(30, false), fonts->Get(30, true));
}

TEST(Fonts, Utf8DecodesAndSurvivesBrokenBytes) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x99\x82\xC3";  // a, é, €, 🙂, a cut sequence
    std::vector<char32_t> out;
    // The loop has no step of its own: NextCodePoint moves i past the bytes it used. It must
    // advance on a broken byte too, or the loop would never end.
    for (std::size_t i = 0; i < text.size();) out.push_back(NextCodePoint(text, i));
    // Eleven bytes give five code points. The final lead byte lacks its second byte and becomes
    // U+FFFD, the replacement character.
    EXPECT_EQ(out, (std::vector<char32_t>{U'a', 0xE9, 0x20AC, 0x1F642, 0xFFFD}));
}

TEST_F(Drawing, ScreenshotWritesTheFrameAsPng) {
    AddSprite("Square", {0, 0, 0}, kBlue, 2);
    Frame();
    const auto path =
        std::filesystem::temp_directory_path() /
        ("zorvat-shot-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".png");
    ASSERT_TRUE(render->SaveScreenshot(path.string()));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::FILE* f = std::fopen(path.string().c_str(), "rb");
    ASSERT_NE(f, nullptr);
    unsigned char magic[8] = {};
    EXPECT_EQ(std::fread(magic, 1, 8, f), 8u);
    std::fclose(f);
    // A PNG file starts with one non-text byte followed by the letters PNG, so the check begins at
    // index 1.
    EXPECT_EQ(magic[1], 'P');
    EXPECT_EQ(magic[2], 'N');
    EXPECT_EQ(magic[3], 'G');
    std::filesystem::remove(path);
    // A file that cannot be created is reported by the return value.
    EXPECT_FALSE(render->SaveScreenshot("/nonexistent-folder/shot.png"));
}

TEST_F(Drawing, ParticlesBurstLiveTheirLifeAndFollowTheirObject) {
    GameObject* go = GameObject::Create("Effect");
    auto* effect = go->AddComponent<ParticleSystem>();
    ParticleSettings s;
    // With no steady emission, the 12 particles can come only from the burst, which Play releases
    // at once, before a frame has run.
    s.emissionRate = 0;
    s.burst = 12;
    s.lifetime = 0.1f;
    s.startSpeed = 0;
    s.startSize = 1;
    s.endSize = 1;
    s.startColor = s.endColor = kGreen;
    s.worldSpace = false;
    s.playOnEnable = false;
    effect->SetSettings(s);
    effect->Play();
    EXPECT_EQ(effect->ParticleCount(), 12);
    Frame();
    EXPECT_TRUE(Near(At(0, 0), kGreen));
    go->GetTransform()->SetLocalPosition({2, 0, 0});  // local particles move with the object
    Frame();
    EXPECT_TRUE(Near(At(2, 0), kGreen));
    EXPECT_TRUE(Near(At(0, 0), Color::Black()));
    for (int i = 0; i < 12; ++i) engine.RunFrame();  // 0.1 s at 120 frames per second
    EXPECT_EQ(effect->ParticleCount(), 0);
    // A steady emission fills up to the rate, and Stop lets the last ones die out.
    s.emissionRate = 120;
    s.burst = 0;
    s.lifetime = 1;
    effect->SetSettings(s);
    // At 120 per second, 60 frames are half a second and give about 60 particles. Their life of 1
    // s means none has died yet.
    effect->Play();
    for (int i = 0; i < 60; ++i) engine.RunFrame();
    EXPECT_NEAR(effect->ParticleCount(), 60, 2);
    effect->Stop();
    // 121 frames are just over one second, so even the youngest particle outlives its lifetime.
    // Stop ends the emission but leaves living particles alone.
    for (int i = 0; i < 121; ++i) engine.RunFrame();
    EXPECT_EQ(effect->ParticleCount(), 0);
    // Emit adds particles to a stopped effect as well, and Clear removes them without waiting for
    // their lifetime.
    effect->Emit(5);
    effect->Clear();
    EXPECT_EQ(effect->ParticleCount(), 0);
    // Play, Stop and Clear reach the effects below, as a trail's hit burst expects.
    auto* child = GameObject::Create("Hit", go->GetTransform())->AddComponent<ParticleSystem>();
    child->SetSettings(s);
    // Puts the child in a known stopped state, so that IsPlaying below can only come from the
    // parent's Play.
    child->Stop(false);
    effect->Play();
    EXPECT_TRUE(child->IsPlaying());
    effect->Stop();
    EXPECT_FALSE(child->IsPlaying());
    child->Emit(3);
    // Passing false limits the call to this effect, so the child keeps its three particles until
    // the full Clear.
    effect->Clear(false);
    EXPECT_EQ(child->ParticleCount(), 3);
    effect->Clear();
    EXPECT_EQ(child->ParticleCount(), 0);
}

}  // namespace
