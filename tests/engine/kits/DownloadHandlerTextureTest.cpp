/*
 * Fetches images through file URLs and checks the texture made from the downloaded bytes. A
 * texture comes back once the request has finished with a decodable image within the size limit;
 * the other cases here give nullptr and, after sending, a logged warning.
 */
#include "engine/kits/DownloadHandlerTexture.h"
#include "engine/net/WebRequest.h"
#include "tests/engine/kits/KitsFixture.h"

using namespace engine;
using kitstest::KitsTest;

TEST_F(KitsTest, AnImageRequestDecodesIntoATexture) {
    // Unequal sides and a single red pixel off the centre expose swapped axes or a flipped image:
    // upside down, the pixel would be at (1, 0).
    auto source = New<Texture2D>(5, 3, TextureFormat::RGBA32, false);
    source->SetPixel(1, 2, Color::red());
    kitstest::WriteFile(data.path() / "tile.png", source->EncodeToPNG());
    kitstest::WriteFile(data.path() / "notes.txt", {'h', 'i'});

    auto request = WebRequest::GetTexture("file://" + (data.path() / "tile.png").string());
    EXPECT_TRUE(request->isTextureRequest());
    EXPECT_EQ(DownloadHandlerTexture::GetContent(*request), nullptr);  // not sent yet
    request->SendWebRequest();
    ASSERT_TRUE(request->Wait(20.0));
    Ref<Texture2D> texture = DownloadHandlerTexture::GetContent(*request);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 5);
    EXPECT_EQ(texture->height(), 3);
    EXPECT_EQ(texture->GetPixel(1, 2), Color::red());

    // A caller's lower limit refuses the same image.
    EXPECT_EQ(DownloadHandlerTexture::GetContent(*request, 5 * 3 - 1), nullptr);
    EXPECT_TRUE(log.Contains(LogType::Warning, "of the allowed size"));

    // The text file downloads well but cannot be decoded, while the missing file fails in the
    // request itself.
    for (const char* name : {"notes.txt", "missing.png"}) {
        auto bad = WebRequest::GetTexture("file://" + (data.path() / name).string());
        bad->SendWebRequest();
        ASSERT_TRUE(bad->Wait(20.0));
        EXPECT_EQ(DownloadHandlerTexture::GetContent(*bad), nullptr) << name;
    }
    EXPECT_TRUE(log.Contains(LogType::Warning, "not a PNG or JPEG"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "the request failed"));
}
