// Reading the screen back, PNG and JPEG encoding and decoding, and refusing bad images.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "RenderFixture.h"
#include "SceneHelpers.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/ScreenCapture.h"
#include "tests/support/TestSupport.h"

using namespace engine;
using namespace rendertest;

namespace {

// A few coloured shapes over a gradient-free background: enough detail to tell encodings.
void BuildColourfulScene() {
    // Half the view's height is 2 units, so 120 rows show 4 units and one unit is 30 pixels. The
    // left cube at x = -1.2 is therefore centred on column 80 - 36 = 44, which the tests probe.
    // The background reads back as about (26, 51, 77).
    MakeOrthoCamera(2.0f, Color(0.1f, 0.2f, 0.3f));
    MakeColouredPrimitive(PrimitiveType::Cube, Color(1.0f, 0.2f, 0.1f), Vector3(-1.2f, 0, 0));
    MakeColouredPrimitive(PrimitiveType::Sphere, Color(0.1f, 0.9f, 0.3f), Vector3(0.3f, 0.4f, 0));
    auto cube = MakeColouredPrimitive(PrimitiveType::Cube, Color(0.9f, 0.9f, 0.1f),
                                      Vector3(1.5f, -0.8f, 0));
    cube->transform()->SetRotation(Quaternion::Euler(0, 0, 30));
}

// Mean absolute difference per colour channel on the 0 to 255 scale, leaving alpha out. One pixel
// that differs by 3 in red alone gives 3 / 3 = 1. The loop runs over the pixels of a, so b must
// have at least as many, and a must not be empty or the division is zero by zero.
double MeanError(const Ref<Texture2D>& a, const Ref<Texture2D>& b) {
    const auto& pa = a->GetPixels32();
    const auto& pb = b->GetPixels32();
    double sum = 0.0;
    for (std::size_t i = 0; i < pa.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            sum += std::abs(static_cast<int>(pa[i][c]) - static_cast<int>(pb[i][c]));
        }
    }
    return sum / (pa.size() * 3.0);
}

}  // namespace

class ImageTest : public RenderTest {};

TEST_F(ImageTest, ReadPixelsEncodeToPngLoadImageRoundTrips) {
    BuildColourfulScene();
    RenderPipeline::RenderFrame();
    auto screen = New<Texture2D>(kScreenWidth, kScreenHeight, TextureFormat::RGB24, false);
    // Has to come after RenderFrame, since it reads what that frame left on the screen.
    screen->ReadPixels(Rect(0, 0, kScreenWidth, kScreenHeight), 0, 0);
    screen->Apply();
    // The cube on the left is where it was drawn.
    EXPECT_LE(ChannelDistance(PixelAt(screen, 80 - 36, 60), Color32(255, 51, 26, 255)), 1);

    const std::vector<std::uint8_t> png = screen->EncodeToPNG();
    ASSERT_TRUE(ImageCodec::IsPNG(png));
    // Starts at another size, so the width and height checked below can only come from the file.
    auto loaded = New<Texture2D>(2, 2);
    ASSERT_TRUE(loaded->LoadImage(png));
    EXPECT_EQ(loaded->width(), kScreenWidth);
    EXPECT_EQ(loaded->height(), kScreenHeight);
    EXPECT_EQ(loaded->format(), TextureFormat::RGB24);
    // PNG is lossless, so the pixels must match exactly, with no tolerance.
    EXPECT_EQ(loaded->GetPixels32(), screen->GetPixels32());

    // Alpha survives an RGBA round trip too, bottom row staying the bottom row.
    auto rgba = New<Texture2D>(3, 2, TextureFormat::RGBA32, false);
    // Every pixel differs, so swapped rows, columns or channels would show. The low alphas would
    // also reveal premultiplied colours: 1 * 4 / 255 rounds to 0 and could not be restored.
    rgba->SetPixels32({{1, 2, 3, 4},
                       {5, 6, 7, 8},
                       {9, 10, 11, 12},
                       {13, 14, 15, 16},
                       {17, 18, 19, 20},
                       {21, 22, 23, 255}});
    auto back = New<Texture2D>(1, 1);
    ASSERT_TRUE(back->LoadImage(rgba->EncodeToPNG()));
    EXPECT_EQ(back->format(), TextureFormat::RGBA32);
    EXPECT_EQ(back->GetPixels32(), rgba->GetPixels32());
}

TEST_F(ImageTest, ReadPixelsCopiesARegionToAnOffset) {
    MakeOrthoCamera(2.0f, Color::blue());
    RenderPipeline::RenderFrame();
    auto texture = New<Texture2D>(8, 8, TextureFormat::RGBA32, false);
    // Filled with transparent black, so pixels that ReadPixels leaves alone can be told from the
    // opaque blue it copies.
    texture->SetPixels32(std::vector<Color32>(64, Color32(0, 0, 0, 0)));
    // A region of 4 x 3 placed at (2, 5) covers columns 2 to 5 and rows 5 to 7. The checks probe
    // two opposite corners of it and the columns just outside, 1 and 6.
    texture->ReadPixels(Rect(10, 10, 4, 3), 2, 5);
    EXPECT_EQ(PixelAt(texture, 2, 5), Color32(0, 0, 255, 255));
    EXPECT_EQ(PixelAt(texture, 5, 7), Color32(0, 0, 255, 255));
    EXPECT_EQ(PixelAt(texture, 1, 5), Color32(0, 0, 0, 0));
    EXPECT_EQ(PixelAt(texture, 6, 5), Color32(0, 0, 0, 0));
}

TEST_F(ImageTest, JpegQualityIsHonoured) {
    BuildColourfulScene();
    auto screen = RenderAndCapture();
    ASSERT_TRUE(screen);
    const auto low = screen->EncodeToJPG(20);
    const auto high = screen->EncodeToJPG(95);
    ASSERT_TRUE(ImageCodec::IsJPEG(low));
    ASSERT_TRUE(ImageCodec::IsJPEG(high));
    // A larger file shows that the quality reaches the encoder; the errors measured below show
    // that the extra bytes buy accuracy.
    EXPECT_GT(high.size(), low.size());

    auto lowImage = New<Texture2D>(1, 1);
    auto highImage = New<Texture2D>(1, 1);
    ASSERT_TRUE(lowImage->LoadImage(low));
    ASSERT_TRUE(highImage->LoadImage(high));
    EXPECT_EQ(highImage->width(), kScreenWidth);
    EXPECT_EQ(highImage->format(), TextureFormat::RGB24);
    // Both errors are taken against the same captured frame, so they can be compared. JPEG is
    // lossy, hence a bound of 1.5 levels for quality 95 instead of equality.
    const double lowError = MeanError(lowImage, screen);
    const double highError = MeanError(highImage, screen);
    EXPECT_LT(highError, lowError);
    EXPECT_LT(highError, 1.5);
    std::printf("JPEG mean error: quality 20 %.2f, quality 95 %.2f\n", lowError, highError);
}

TEST_F(ImageTest, FormatsKeepTheirChannelsThroughPixelsResizeAndEncoding) {
    struct Case {
        TextureFormat format;
        std::uint8_t keptAlpha;  // what a pixel set with alpha 77 reads back as
        TextureFormat loadedFormat;
    };
    const Case cases[] = {
        {TextureFormat::RGB24, 255, TextureFormat::RGB24},
        {TextureFormat::RGBA32, 77, TextureFormat::RGBA32},
        {TextureFormat::ARGB32, 77, TextureFormat::ARGB32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        auto texture = New<Texture2D>(4, 2, c.format, false);
        // A new texture is cleared to transparent black, or to opaque black when the format has no
        // alpha to store.
        EXPECT_EQ(PixelAt(texture, 0, 0), Color32(0, 0, 0, c.keptAlpha == 255 ? 255 : 0));
        texture->SetPixel(1, 0, Color32(200, 100, 50, 77));
        // The arguments are x, y, width and height: two pixels on row 1, at columns 2 and 3, so
        // (3, 1) reads back the second one.
        texture->SetPixels32(2, 1, 2, 1, {Color32(1, 2, 3, 77), Color32(4, 5, 6, 77)});
        EXPECT_EQ(PixelAt(texture, 1, 0), Color32(200, 100, 50, c.keptAlpha));
        EXPECT_EQ(PixelAt(texture, 3, 1), Color32(4, 5, 6, c.keptAlpha));

        // A PNG keeps every channel the format has; loading into a texture of the same
        // format keeps the format.
        auto loaded = New<Texture2D>(1, 1, c.format, false);
        ASSERT_TRUE(loaded->LoadImage(texture->EncodeToPNG()));
        EXPECT_EQ(loaded->format(), c.loadedFormat);
        EXPECT_EQ(loaded->GetPixels32(), texture->GetPixels32());
        // A JPEG has no alpha, whatever the texture had.
        auto fromJpeg = New<Texture2D>(1, 1, c.format, false);
        ASSERT_TRUE(fromJpeg->LoadImage(texture->EncodeToJPG(100)));
        EXPECT_EQ(fromJpeg->format(), TextureFormat::RGB24);
        // Only format and size are compared here, since even at quality 100 a JPEG need not return
        // the exact colours.
        EXPECT_EQ(fromJpeg->width(), 4);

        // Resize clears to the format's empty pixel and can change the format.
        ASSERT_TRUE(texture->Resize(6, 3));
        EXPECT_EQ(texture->format(), c.format);
        EXPECT_EQ(texture->GetPixels32().size(), 18u);
        // The expected empty pixel is taken from a new texture of the same format, so it is opaque
        // for RGB24 and transparent for the other two.
        EXPECT_EQ(PixelAt(texture, 5, 2), PixelAt(New<Texture2D>(1, 1, c.format, false), 0, 0));
        ASSERT_TRUE(texture->Resize(2, 2, TextureFormat::RGB24, true));
        EXPECT_EQ(texture->format(), TextureFormat::RGB24);
        // A 2 x 2 texture with mipmaps has two levels, 2 x 2 and 1 x 1.
        EXPECT_EQ(texture->mipmapCount(), 2);
        EXPECT_EQ(PixelAt(texture, 1, 1), Color32(0, 0, 0, 255));
    }
}

TEST_F(ImageTest, ScreenshotFileIsWrittenAfterTheNextFrame) {
    BuildColourfulScene();
    const std::string path = TempPath("screenshot.png");
    // A file left by an earlier run would make the check that nothing is written yet fail.
    std::remove(path.c_str());
    // This only files a request; the image is written once a frame has been rendered, which Step
    // brings about.
    ScreenCapture::CaptureScreenshot(path);
    EXPECT_TRUE(ReadFile(path).empty());  // not before the frame renders
    Step();
    auto image = New<Texture2D>(1, 1);
    ASSERT_TRUE(image->LoadImage(ReadFile(path)));
    EXPECT_EQ(image->width(), kScreenWidth);
    EXPECT_EQ(image->height(), kScreenHeight);
    // The corner shows the background, (0.1, 0.2, 0.3) * 255, and the second probe the left cube,
    // so the file holds the scene and not just a picture of the right size.
    EXPECT_LE(ChannelDistance(PixelAt(image, 2, 2), Color32(26, 51, 77, 255)), 1);
    EXPECT_LE(ChannelDistance(PixelAt(image, 80 - 36, 60), Color32(255, 51, 26, 255)), 1);
}

// ---- bad input ----------------------------------------------------------------------

namespace {

std::vector<std::uint8_t> SmallPng() {
    auto t = New<Texture2D>(16, 16, TextureFormat::RGB24, false);
    std::vector<Color32> pixels(256);
    for (int i = 0; i < 256; ++i) {
        // With 256 pixels i stays within a byte: red climbs from 0 to 255 while green falls, so no
        // two pixels are alike.
        pixels[i] = Color32(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7, 255);
    }
    t->SetPixels32(pixels);
    return t->EncodeToPNG();
}

std::vector<std::uint8_t> SmallJpeg() {
    auto t = New<Texture2D>(64, 64, TextureFormat::RGB24, false);
    std::vector<Color32> pixels(64 * 64);
    for (int i = 0; i < 64 * 64; ++i) {
        // Red repeats every 251 pixels, out of step with the 64-pixel rows, so neighbouring rows
        // differ. Green reaches at most 4095 / 17 = 240 and fits a byte.
        pixels[i] = Color32(static_cast<uint8_t>(i % 251), static_cast<uint8_t>(i / 17), 90, 255);
    }
    t->SetPixels32(pixels);
    return t->EncodeToJPG(90);
}

std::vector<std::uint8_t> Truncated(std::vector<std::uint8_t> data) {
    // The front half stays as it was, so the data still starts with its signature and has to be
    // refused for what is missing.
    data.resize(data.size() / 2);
    return data;
}

// Takes data longer than 16 bytes, as the unsigned size() - 16 would wrap around below that. Those
// last 16 bytes stay intact, so the closing PNG chunk (12 bytes) or JPEG end marker (2 bytes) is
// still there.
std::vector<std::uint8_t> Corrupted(std::vector<std::uint8_t> data) {
    // Keep the signature and header; scramble the compressed data after them.
    for (std::size_t i = data.size() / 3; i < data.size() - 16; i += 3) {
        // XOR with a non-zero value changes the byte whatever it held, so no step of the loop is
        // without effect.
        data[i] ^= 0x5A;
    }
    return data;
}

// Real, valid files whose width is past the limit (8200 x 1 is only a few kilobytes).
std::vector<std::uint8_t> WidePng() {
    // Encoded straight from raw bytes, because a Texture2D of this width would itself be refused.
    std::vector<std::uint8_t> pixels(8200 * 3, 128);
    return ImageCodec::EncodePNG(pixels.data(), 8200, 1, 3);
}
// The counterpart of WidePng for the other axis: 8 pixels wide and 8200 high, so between them the
// two files test both limits.
std::vector<std::uint8_t> WideJpeg() {
    std::vector<std::uint8_t> pixels(8 * 8200 * 3, 128);
    return ImageCodec::EncodeJPEG(pixels.data(), 8, 8200, 3, 80);
}

struct BadImage {
    const char* what;
    // A function rather than ready data, so the textures behind it are made while a test runs and
    // not during static initialisation. A lambda converts to this pointer only if it captures
    // nothing.
    std::vector<std::uint8_t> (*make)();
};

const BadImage kBadImages[] = {
    {"truncated PNG", [] { return Truncated(SmallPng()); }},
    {"corrupt PNG", [] { return Corrupted(SmallPng()); }},
    {"truncated JPEG", [] { return Truncated(SmallJpeg()); }},
    {"corrupt JPEG", [] { return Corrupted(SmallJpeg()); }},
    {"PNG wider than 8192", WidePng},
    {"JPEG taller than 8192", WideJpeg},
    {"not an image",
     [] {
         return std::vector<std::uint8_t>{'h', 'e', 'l', 'l', 'o'};
     }},
    {"empty", [] { return std::vector<std::uint8_t>{}; }},
};

}  // namespace

TEST_F(ImageTest, BadImagesAreRefusedAndLeaveTheTextureAsItWas) {
    // If an encoder failed and gave no bytes, its case would pass merely because empty input is
    // refused too.
    ASSERT_FALSE(WidePng().empty());
    ASSERT_FALSE(WideJpeg().empty());
    for (const BadImage& bad : kBadImages) {
        SCOPED_TRACE(bad.what);
        auto texture = New<Texture2D>(3, 2, TextureFormat::RGBA32, false);
        std::vector<Color32> before(6, Color32(10, 20, 30, 40));
        texture->SetPixels32(before);
        // A new capture for each case, so an error logged for an earlier image cannot satisfy the
        // check at the end of the loop.
        testsupport::LogCapture log;
        EXPECT_FALSE(texture->LoadImage(bad.make()));
        EXPECT_EQ(texture->width(), 3);
        EXPECT_EQ(texture->height(), 2);
        EXPECT_EQ(texture->format(), TextureFormat::RGBA32);
        // A refused load must change neither size, format nor pixels, so callers can go on using
        // the texture.
        EXPECT_EQ(texture->GetPixels32(), before);
        EXPECT_TRUE(log.Contains(LogType::Error, "LoadImage"));
    }
    // The originals load, so the failures above are the damage, not the encoder.
    auto texture = New<Texture2D>(1, 1);
    EXPECT_TRUE(texture->LoadImage(SmallPng()));
    EXPECT_TRUE(texture->LoadImage(SmallJpeg()));
}

TEST_F(ImageTest, TexturesLargerThanTheLimitAreRefused) {
    testsupport::LogCapture log;
    // One past the limit of 8192. The constructor does not throw; it logs the size and leaves a
    // texture of width 0.
    auto texture = New<Texture2D>(8193, 4);
    EXPECT_EQ(texture->width(), 0);
    EXPECT_TRUE(log.Contains(LogType::Error, "8193"));
    auto other = New<Texture2D>(4, 4);
    // Unlike the constructor, a refused Resize keeps the size the texture had.
    EXPECT_FALSE(other->Resize(9000, 9000));
    EXPECT_EQ(other->width(), 4);
}

// ---- sizes claimed against the data -----------------------------------------------------

namespace {

// ReadFile gives empty data for a file that is not there, so a test that expects a refusal has to
// check for that first.
std::vector<std::uint8_t> FuzzCase(const char* name) {
    return ReadFile(testsupport::SourceDir() + "/tests/fuzz/corpus/image/" + name);
}

// A valid 2048 x 2048 file of one colour: a few kilobytes that decode to 16 MiB.
std::vector<std::uint8_t> FlatPng2048() {
    std::vector<std::uint8_t> pixels(std::size_t{2048} * 2048 * 3, 0);
    return ImageCodec::EncodePNG(pixels.data(), 2048, 2048, 3);
}

}  // namespace

// Once a 69-byte PNG (or a 707-byte JPEG) claiming 8192 x 8192 had its 256 MiB allocated
// before any pixel data was read; now the claim is weighed against the data first.
TEST_F(ImageTest, AHeaderClaimingMoreThanItsDataCanHoldIsRefusedBeforeDecoding) {
    for (const char* name : {"claims-8192-short.png", "claims-8192-short.jpg"}) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> data = FuzzCase(name);
        ASSERT_FALSE(data.empty());
        DecodedImage image;
        std::string error;
        EXPECT_FALSE(ImageCodec::Decode(data, image, error));
        // The wording matters: it shows that the size check refused the file and not a later
        // failure in the decoder.
        EXPECT_NE(error.find("too short for its claimed size 8192 x 8192"), std::string::npos)
            << error;
        EXPECT_TRUE(image.pixels.empty());
    }
    // Files of the same kinds that hold their pixels still decode.
    for (const char* name : {"rgba-4x3.png", "palette-3x3.png", "baseline-rgb-16x8.jpg",
                             "progressive-rgb-8x8.jpg", "grey-9x5.jpg"}) {
        // Fresh for each file, so neither pixels nor an error text carry over from the one before.
        DecodedImage image;
        std::string error;
        EXPECT_TRUE(ImageCodec::Decode(FuzzCase(name), image, error)) << name << ": " << error;
    }
}

TEST_F(ImageTest, CallersCanAskForALowerPixelLimit) {
    std::vector<std::uint8_t> flat = FlatPng2048();
    ASSERT_LT(flat.size(), 200u * 1024) << "the test needs a small file of a large image";
    auto texture = New<Texture2D>(3, 2, TextureFormat::RGBA32, false);
    testsupport::LogCapture log;
    // The limit counts pixels in all, not per side: 1024 * 1024 = 1048576 is allowed, and the
    // image has 4194304.
    EXPECT_FALSE(texture->LoadImage(flat, false, std::int64_t{1024} * 1024));
    EXPECT_EQ(texture->width(), 3);
    EXPECT_TRUE(log.Contains(LogType::Error, "2048 x 2048 is more than 1048576 pixels"));
    // The same data loads when the limit equals its pixel count, so the limit is inclusive and the
    // refusal above was not caused by the file.
    EXPECT_TRUE(texture->LoadImage(flat, false, std::int64_t{2048} * 2048));
    EXPECT_EQ(texture->width(), 2048);
    EXPECT_EQ(texture->GetPixels32().size(), std::size_t{2048} * 2048);
}

// libjpeg's arithmetic decoder can expand a few bytes into any size, so no bound on the data
// holds; browsers do not show such files either.
TEST_F(ImageTest, ArithmeticCodedJpegIsRefused) {
    std::vector<std::uint8_t> data = FuzzCase("baseline-rgb-16x8.jpg");
    for (std::size_t i = 0; i + 1 < data.size(); ++i) {
        // FF C0 is the marker that opens a baseline frame header and FF C9 the one for arithmetic
        // coding. Only the first match is changed; the rest of the file stays as it was.
        if (data[i] == 0xFF && data[i + 1] == 0xC0) {
            data[i + 1] = 0xC9;  // baseline Huffman -> sequential arithmetic
            break;
        }
    }
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(ImageCodec::Decode(data, image, error));
    // The scan data is still Huffman coded, so decoding could fail for other reasons; the message
    // proves that the coding itself was refused.
    EXPECT_NE(error.find("arithmetic"), std::string::npos) << error;
}
